/*
 * Talks to the maker's server through form-encoded HTTP(S) POST requests and keeps the last reply,
 * command and message for the objects that react to signalGotReply. Device-queue commands arrive
 * through slotPrepareProcessData from MDevice; the queue element travels inside the request, so
 * after the reply is handled, or every attempt has failed, finishElement can signal it if it is
 * still the queue's head. A failing request is posted again after a delay until MAX_ATTEMPTS is
 * reached. The server host is kept in the General settings group and checked by baseUrlOn before
 * any URL is rebuilt from it.
 */
#include "core/managers/MServer.h"

#include "core/common/EnumPrinter.h"
#include "core/common/Utility.h"
#include "core/common/ZAssert.h"
#include "core/managers/EServerCommands.h"
#include "core/managers/MDevice.h"
#include "core/managers/MSettings.h"
#include "core/managers/TServerAnswer.h"
#include "core/managers/dm/CommandQueue.h"
#include "core/managers/dm/EDeviceCommands.h"
#include "core/managers/sm/TNetworkReplyTimeout.h"
#include "core/managers/stm/ESettingsGroups.h"
#include "core/managers/stm/ZSettings.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrlQuery>

namespace ZData {

namespace {

// The update payload starts with two characters that carry nothing for the image.
constexpr int UPDATE_PREFIX_SIZE = 2;

const QString SERVER_PATH = QStringLiteral("/android/");
const QString UPDATE_SCRIPT = QStringLiteral("update.php");
const QString BUG_REPORT_SCRIPT = QStringLiteral("bugreport.php");

const QString HOST_KEY = QStringLiteral("server_host");
const QString HOST_NOTE =
    QStringLiteral("host of the maker's server: name or address, optionally with :port");

// Each reply carries its command, attempt number and full request, so the slots do not depend on
// _current_request, which a later post overwrites.
const char* const COMMAND_PROPERTY = "command";
const char* const RETRY_PROPERTY = "retryCount";
const char* const REQUEST_PROPERTY = "request";

QString printed(int code)
{
    return EnumPrinter::toString(static_cast<EServerCommands>(code));
}

// The base address on that host, or an invalid URL when the text is not a plain host[:port].
QUrl baseUrlOn(const QString& host, bool force_http)
{
    QUrl url;
    url.setScheme(force_http ? QStringLiteral("http") : QStringLiteral("https"));
    url.setAuthority(host, QUrl::StrictMode);
    url.setPath(SERVER_PATH);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() ||
        url.authority() != host.toLower())
        return QUrl();
    return url;
}

} // namespace

// The meta type is registered before any request is stored in a QVariant; URLs are built here so
// they are valid even before init.
MServer::MServer()
    : _server_host(defaultServerHost()), _network_check([this] { return isNetworkAccessible(); })
{
    qRegisterMetaType<TServerRequest>();
    rebuildUrls();
}

MServer::~MServer() = default;

QString MServer::tag() const
{
    return QStringLiteral("MServer");
}

QString MServer::defaultServerHost()
{
    return QStringLiteral("tovrek.example");
}

bool MServer::init()
{
    ZCore::Utility::logStep(tag(), "ZData::MServer::init");
    rebuildUrls();
    // Until this flag is set netManager returns null, so posts made before init return without
    // sending.
    _net_enabled = true;

    connect(&MDevice::instance(), &MDevice::signalExternalPrepareProcessData, this,
            &MServer::slotPrepareProcessData, Qt::UniqueConnection);

    ZCore::MSettings& settings = ZCore::MSettings::instance();
    connect(&settings, &ZCore::MSettings::signalGenerateDefaultSettings, this,
            &MServer::generateDefaultSettings, Qt::UniqueConnection);
    connect(&settings, &ZCore::MSettings::signalSaveCurrentSettings, this, &MServer::saveSettings,
            Qt::UniqueConnection);
    connect(&settings, &ZCore::MSettings::signalRestoreCurrentSettings, this, &MServer::restoreSettings,
            Qt::UniqueConnection);
    return true;
}

QUrl MServer::urlOnServer(const QString& path) const
{
    QUrl url = baseUrlOn(_server_host, _force_http);
    if (url.isValid())
        url.setPath(path);
    return url;
}

void MServer::rebuildUrls()
{
    _base_url = baseUrlOn(_server_host, _force_http);
    _update_url = _base_url.resolved(QUrl(UPDATE_SCRIPT));
    _bug_report_url = _base_url.resolved(QUrl(BUG_REPORT_SCRIPT));
}

bool MServer::setServerHost(const QString& host)
{
    // Checked with the current scheme choice; a refused host leaves the host and all URLs
    // unchanged.
    if (!baseUrlOn(host, _force_http).isValid()) {
        log(QtWarningMsg, QStringLiteral(">> refused server host: ") + host);
        return false;
    }
    _server_host = host;
    rebuildUrls();
    return true;
}

QString MServer::bugReportUrl()
{
    return instance()._bug_report_url.toString();
}

void MServer::setNetworkCheck(NetworkCheck check)
{
    // Passing an empty function restores the default check.
    _network_check = check ? std::move(check) : [this] { return isNetworkAccessible(); };
}

QNetworkAccessManager* MServer::netManager()
{
    // Created once, on first use after init, so the sslErrors connection is made only once.
    if (!_net_manager && _net_enabled) {
        _net_manager = std::make_unique<QNetworkAccessManager>();
        connect(_net_manager.get(), &QNetworkAccessManager::sslErrors, this, &MServer::slotProcessSslErrors);
    }
    return _net_manager.get();
}

bool MServer::isNetworkAccessible()
{
    // Asking for accessibility creates the manager as a side effect.
    if (!netManager())
        return false;
    // The only accessibility report Qt 5 has; the undetermined state counts as not accessible.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    return _net_manager->networkAccessible() == QNetworkAccessManager::Accessible;
    QT_WARNING_POP
}

void MServer::generateDefaultSettings()
{
    ZCore::Utility::logStep(tag(), "ZData::MServer::generateDefaultSettings", QtInfoMsg);
    // Writes the default host, not the host in use.
    if (!writeServerHost(defaultServerHost()))
        log(QtCriticalMsg, QStringLiteral(">> ") + qtTrId("wb_err_cant_write_default_settings"));
}

void MServer::saveSettings()
{
    ZCore::Utility::logStep(tag(), "ZData::MServer::saveSettings", QtInfoMsg);
    if (!writeServerHost(_server_host))
        log(QtCriticalMsg, QStringLiteral(">> ") + qtTrId("wb_err_cant_write_settings"));
}

void MServer::restoreSettings()
{
    ZCore::Utility::logStep(tag(), "ZData::MServer::restoreSettings", QtInfoMsg);
    ZCore::ZSettings copy;
    if (!ZCore::MSettings::instance().copySettingsTo(&copy)) {
        log(QtWarningMsg, QStringLiteral(">> no settings loaded"));
        return;
    }
    copy.beginGroup(EnumPrinter::toString(ZCore::ESettingsGroups::General));
    // A missing entry falls back to the default host; stored text that setServerHost refuses
    // leaves the previous host in place.
    const QString host = copy.value(HOST_KEY).as<QString>(defaultServerHost());
    copy.endGroup();
    setServerHost(host);
}

bool MServer::writeServerHost(const QString& host)
{
    ZCore::ZSettings* settings = ZCore::MSettings::instance().settings();
    if (!settings)
        return false;
    settings->beginGroup(EnumPrinter::toString(ZCore::ESettingsGroups::General));
    settings->setNote(HOST_KEY, HOST_NOTE);
    settings->setValue(HOST_KEY, host);
    settings->endGroup();
    return true;
}

MServer::Form MServer::versionForm() const
{
    return {{QStringLiteral("device_number"), MDevice::instance().deviceInfo().id}};
}

MServer::Form MServer::updateForm() const
{
    const TDeviceInfo& device = MDevice::instance().deviceInfo();
    // program_type and memory_area are sent as fixed values; only the device fields vary.
    return {{QStringLiteral("device_number"), device.id},
            {QStringLiteral("device_type"), QString::number(device.type_code)},
            {QStringLiteral("program_type"), QStringLiteral("1")},
            {QStringLiteral("memory_area"), QStringLiteral("0")}};
}

MServer::Form MServer::reportForm(const ZCore::TVersion& version) const
{
    return {{QStringLiteral("device_number"), MDevice::instance().deviceInfo().id},
            {QStringLiteral("device_soft_version"), version.toString()}};
}

TServerRequest MServer::makeRequest(int command, const Form& form, DM::CommandQueueElem* element) const
{
    TServerRequest request;
    request.command = command;
    // Every command built here, version queries and reports included, is posted to the update
    // script's URL.
    request.url = _update_url;
    request.form = form;
    request.element = element;
    return request;
}

// These variants carry no queue element, so finishing one signals nothing.
void MServer::requestActualVersion()
{
    requestActualVersionFor(nullptr);
}

void MServer::requestUpdate()
{
    requestUpdateFor(nullptr);
}

void MServer::sendActualVersion(const ZCore::TVersion& version)
{
    sendActualVersionFor(version, nullptr);
}

void MServer::requestActualVersionFor(DM::CommandQueueElem* element)
{
    ZCore::Utility::logStep(tag(), "ZData::MServer::requestActualVersion");
    post(makeRequest(int(EServerCommands::GET_ACTUAL_VERSION), versionForm(), element));
}

void MServer::requestUpdateFor(DM::CommandQueueElem* element)
{
    ZCore::Utility::logStep(tag(), "ZData::MServer::requestUpdate");
    post(makeRequest(int(EServerCommands::GET_UPDATE), updateForm(), element));
}

void MServer::sendActualVersionFor(const ZCore::TVersion& version, DM::CommandQueueElem* element)
{
    ZCore::Utility::logStep(tag(), "ZData::MServer::sendActualVersion");
    post(makeRequest(int(EServerCommands::SEND_ACTUAL_VERSION), reportForm(version), element));
}

void MServer::postRequest(int command, const QUrl& url, const Form& form, int attempt)
{
    TServerRequest request;
    request.command = command;
    request.url = url;
    request.form = form;
    request.attempt = attempt;
    post(request);
}

void MServer::post(const TServerRequest& request)
{
    _last_message.clear();
    // Recorded as the fallback that requestOf uses when a reply lacks its request property.
    _current_request = request;
    QNetworkAccessManager* net_manager = netManager();
    Z_ASSERT((net_manager) != nullptr);
    if (!net_manager)
        return;

    QNetworkRequest net_request(request.url);
    net_request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/x-www-form-urlencoded"));
    QUrlQuery query;
    query.setQueryItems(request.form);
    // The form items are percent-encoded into the body, for example
    // "device_number=<id>&device_type=<code>".
    QNetworkReply* reply = net_manager->post(net_request, query.toString(QUrl::FullyEncoded).toUtf8());
    reply->setProperty(COMMAND_PROPERTY, request.command);
    reply->setProperty(RETRY_PROPERTY, request.attempt);
    reply->setProperty(REQUEST_PROPERTY, QVariant::fromValue(request));
    connect(reply, &QNetworkReply::finished, this, &MServer::slotProcessReply);
    connect(reply, &QNetworkReply::errorOccurred, this, &MServer::slotProcessReplyError);
    new SM::TNetworkReplyTimeout(reply, _reply_timeout_ms, SM::TNetworkReplyTimeout::ABORT);
    emit signalSentRequest();
}

TServerRequest MServer::requestOf(const QNetworkReply* reply) const
{
    const QVariant request = reply->property(REQUEST_PROPERTY);
    return request.canConvert<TServerRequest>() ? request.value<TServerRequest>() : _current_request;
}

void MServer::slotProcessReply()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    Z_ASSERT((reply) != nullptr);
    if (!reply)
        return;
    // A failed reply is handled by slotProcessReplyError; here it is only scheduled for deletion.
    if (reply->error() == QNetworkReply::NoError) {
        const QByteArray body = reply->readAll();
        const QVariant command_tag = reply->property(COMMAND_PROPERTY);
        const int command = command_tag.isValid() ? command_tag.toInt() : int(EServerCommands::UNDEFINED);
        // A QPointer, so an element deleted before the deferred call runs is seen as null.
        const QPointer<DM::CommandQueueElem> element = requestOf(reply).element;
        // Parsed and handled in one step on the next turn, so that another request's reply or
        // failure arriving in between cannot change the state this reply's consumers read.
        QTimer::singleShot(0, this, [this, body, command, element] {
            _last_reply = body;
            _last_command = command;
            extractReplyData();
            handleServerCommand();
            emit signalGotReply();
            finishElement(element);
        });
    }
    // deleteLater because the reply is still emitting the signal that called this slot.
    reply->deleteLater();
}

void MServer::extractReplyData()
{
    qDebug().noquote().nospace() << tag() << " "
                                 << ">> extractReplyData: _last_command=" << printed(_last_command)
                                 << ", _last_reply first 100 bytes=" << _last_reply.left(100);
    // An empty body keeps the requested command and the message cleared at post, so a version
    // request then logs that it got nothing.
    if (_last_reply.isEmpty())
        return;
    const TServerAnswer answer = TServerAnswer::read(_last_reply);
    if (answer.ok) {
        _last_message = answer.message;
        qDebug().noquote().nospace() << tag() << " "
                                     << ">> extractReplyData: SUCCESS, _last_message length="
                                     << _last_message.size();
        return;
    }
    // The server's error code replaces the requested command, which sends handleServerCommand into
    // its error branch.
    _last_command = answer.code;
    _last_message.clear();
    qDebug().noquote().nospace() << tag() << " "
                                 << ">> extractReplyData: ERROR, new _last_command="
                                 << printed(_last_command);
}

void MServer::handleServerCommand()
{
    switch (static_cast<EServerCommands>(_last_command)) {
    // The only error that also emits a signal; after it, it is logged like the others.
    case EServerCommands::E_UPDATE_NOT_AVAILABLE:
        emit signalDisabledUpdate();
        [[fallthrough]];
    case EServerCommands::E_UNKNOWN:
    case EServerCommands::E_SIGNATURE:
    case EServerCommands::E_EMPTY_DATA:
    case EServerCommands::E_UNKOWN_PROGRAM_TYPE:
    case EServerCommands::E_BIN_NOT_FOUND:
    case EServerCommands::E_LOST_CONNECTION:
        log(QtWarningMsg, QStringLiteral(">> error text: ") + printed(_last_command));
        return;
    case EServerCommands::GET_UPDATE: {
        // No earlier image may stand in for one this reply failed to carry.
        _update_data.clear();
        // Drops the two leading characters and surrounding whitespace, then decodes strictly; a
        // message of two characters fails the length check, as 2 is less than 3, and any invalid
        // character fails the decoding.
        const QByteArray payload = _last_message.mid(UPDATE_PREFIX_SIZE).trimmed().toLatin1();
        const auto decoded = QByteArray::fromBase64Encoding(payload, QByteArray::AbortOnBase64DecodingErrors);
        if (_last_message.size() < UPDATE_PREFIX_SIZE + 1 || !decoded) {
            log(QtWarningMsg, QStringLiteral("<< requestUpdate: failed to get update files"));
            return;
        }
        // The decoded image replaces the raw reply too, so readers of the last reply get the
        // binary data.
        _last_reply = *decoded;
        _update_data = _last_reply;
        qDebug().noquote().nospace() << tag() << " "
                                     << "<< requestUpdate: got update files: " << _update_data.size();
        _last_message.clear();
        return;
    }
    case EServerCommands::GET_ACTUAL_VERSION:
        if (_last_message.isEmpty())
            log(QtWarningMsg, QStringLiteral(">> requestActualVersion: failed to get actual version"));
        else
            qDebug().noquote().nospace() << tag() << " "
                                         << ">> requestActualVersion: " << _last_message;
        return;
    // Commands such as SEND_ACTUAL_VERSION need no handling and are only logged.
    default:
        break;
    }
    qDebug().noquote().nospace() << tag() << " "
                                 << ">> nothing to do with reply: " << printed(_last_command);
}

void MServer::slotProcessReplyError(QNetworkReply::NetworkError error)
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    Z_ASSERT((reply) != nullptr);
    if (!reply)
        return;
    log(QtWarningMsg, QStringLiteral(">> error text: ") + reply->errorString());
    // A missing property reads as attempt 0.
    const int attempt = reply->property(RETRY_PROPERTY).toInt();
    TServerRequest request = requestOf(reply);
    reply->deleteLater();

    _last_reply.clear();
    _last_message.clear();

    // With MAX_ATTEMPTS of 3, attempts 0 and 1 are posted again and attempt 2 is final; the log
    // counts from 1, so the first retry reads "2 of 3".
    if (attempt < MAX_ATTEMPTS - 1) {
        log(QtWarningMsg, QStringLiteral(">> retrying request, attempt %1 of %2 after 5 seconds...")
                              .arg(attempt + 2)
                              .arg(MAX_ATTEMPTS));
        request.attempt = attempt + 1;
        // The copy keeps the element and the raised attempt; post writes both into the new reply's
        // properties. Using this as context drops the timer if the server object is gone.
        QTimer::singleShot(_retry_interval_ms, this, [this, request] { post(request); });
        return;
    }

    // A cancelled operation is reported as a timeout and every other network error as a lost
    // connection.
    _last_command = error == QNetworkReply::OperationCanceledError ? int(EServerCommands::E_REQUEST_TIMEOUT)
                                                                   : int(EServerCommands::E_LOST_CONNECTION);
    // Failures emit signalGotReply too; receivers tell them apart by _last_command.
    emit signalGotReply();
    log(QtWarningMsg, QStringLiteral(">> ") + qtTrId("wb_err_server_reply").arg(printed(_last_command)));
    finishElement(request.element);
}

void MServer::slotProcessSslErrors(QNetworkReply* reply, QList<QSslError> errors)
{
    Q_UNUSED(reply)
    // Never ignored: the reply fails and takes the retry path.
    QStringList texts;
    for (const QSslError& error : errors)
        texts << error.errorString();
    log(QtWarningMsg, QStringLiteral(">> got following SSL errors: ") + texts.join(QStringLiteral("; ")));
}

void MServer::slotPrepareProcessData(DM::CommandQueueElem* current_process)
{
    if (!current_process)
        return;
    using C = EDeviceCommands;
    switch (static_cast<C>(current_process->header.cmd)) {
    case C::S_GET_ACTUAL_VERSION:
        // Only the version request checks the network first; without a network the element is
        // finished at once.
        if (!_network_check()) {
            log(QtWarningMsg, QStringLiteral(">> no network, skipping server request"));
            finishElement(current_process);
            return;
        }
        requestActualVersionFor(current_process);
        return;
    case C::S_GET_UPDATE:
        requestUpdateFor(current_process);
        return;
    // Handled locally with no request, so the element is finished at once.
    case C::S_CLEAR_UPDATE_CACHE:
        _last_reply.clear();
        _last_message.clear();
        _update_data.clear();
        log(QtWarningMsg, QStringLiteral(">> cleared update cache"));
        finishElement(current_process);
        return;
    case C::S_UPDATE_ACTUAL_VERSION: {
        const TDeviceInfo& device = MDevice::instance().deviceInfo();
        // Only a device in the main application state reports its firmware version; otherwise the
        // element is finished at once.
        if (device.state == EDeviceStates::MAINAPP) {
            sendActualVersionFor(device.firmware_version, current_process);
            return;
        }
        log(QtWarningMsg, QStringLiteral(">> device is NOT in 'app' state => nothing to do with command: ") +
                              EnumPrinter::toString(static_cast<C>(current_process->header.cmd)));
        finishElement(current_process);
        return;
    }
    // Other commands are left to other handlers and their elements are not finished here.
    default:
        return;
    }
}

void MServer::finishElement(const QPointer<DM::CommandQueueElem>& element)
{
    // Only the head can be finished; an element finished by the device manager or cleared with the
    // queue is gone by now.
    if (element && element == DM::CommandQueue::instance().currentProcess())
        emit element->signalFinishedWork(true);
}

void MServer::log(QtMsgType type, const QString& text) const
{
    ZCore::Utility::logLine(tag(), type, text);
}

} // namespace ZData
