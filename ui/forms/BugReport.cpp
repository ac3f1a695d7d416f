/*
 * Builds a bug report when Send is pressed. It writes an info file holding the user's summary and
 * the system details into a tmp folder, zips it in memory with the log folder and the settings
 * profiles, and posts the archive with the sender's contact as a multipart form to the bug report
 * URL. Packing runs with the log file closed and the C locale switched to a UTF-8 one, and both
 * compressor slots put them back before doing anything else. A failed step re-enables the dialog
 * and warns without blocking, so the user can send again or cancel. A reply without error closes
 * the dialog through slotCancel.
 */
#include "BugReport.h"

#include "core/common/Logger.h"
#include "core/common/Utility.h"
#include "core/common/ZAssert.h"
#include "core/common/modules/Path.h"
#include "core/managers/MServer.h"
#include "core/managers/MSettings.h"
#include "core/services/archive/MemoryCompressor.h"
#include "ui_BugReport.h"

#include <QBuffer>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QTextStream>

#include <clocale>

namespace {

const QString STAMP_FORMAT = QStringLiteral("yyyy-MM-dd_hh.mm.ss");
// Tried first while packing. FALLBACK_LOCALE is tried when this one is missing, and if neither
// exists the current locale stays, as switchLocaleForPacking logs.
const char* PACKING_LOCALE = "en_US.UTF-8";
const char* FALLBACK_LOCALE = "C.UTF-8";

// Sends every message of the dialog to the shared logger under the owner's tag.
void logLine(const ZCore::ITaggable& owner, QtMsgType type, const QString& text)
{
    ZCore::Utility::logLine(owner.tag(), type, text);
}

} // namespace

BugReport::BugReport(QWidget* parent) : QDialog(parent), _ui(new Ui::BugReportUI)
{
    _ui->setupUi(this);
    initConnections();
    logLine(*this, QtWarningMsg, QStringLiteral(">> opened bug report dialog"));
}

// Removes the info file left by the last Send, so it does not outlive the dialog. The file name is
// empty when Send never ran, and then nothing is touched.
BugReport::~BugReport()
{
    delete _ui;
    if (!_info_file.fileName().isEmpty() && _info_file.exists())
        _info_file.remove();
}

QString BugReport::tag() const
{
    return QStringLiteral("BugReport");
}

QString BugReport::tempDir()
{
    // The tmp subfolder of the data folder. createInfoFile creates it when it is missing.
    return ZCore::UtilityModules::Path::dataDir(QString()) + QStringLiteral("/tmp");
}

void BugReport::initConnections()
{
    // With WA_DeleteOnClose the dialog frees itself when it closes. Removing the title-bar close
    // button leaves Cancel and a finished upload as the ways the dialog closes itself.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint) & ~Qt::WindowCloseButtonHint);
    connect(_ui->le_sender_info, &QLineEdit::textChanged, this, &BugReport::slotSenderInfoChanged);
    connect(_ui->b_send, &QPushButton::released, this, &BugReport::slotSend);
    connect(_ui->b_cancel, &QPushButton::released, this, &BugReport::slotCancel);
}

void BugReport::slotSenderInfoChanged(const QString& new_text)
{
    const bool blocked = _ui->le_sender_info->blockSignals(true);
    // Send stays disabled while the contact field is empty, so every report carries a sender.
    _ui->b_send->setEnabled(!new_text.isEmpty());
    _ui->le_sender_info->blockSignals(blocked);
}

void BugReport::slotSend()
{
    // The whole dialog stays disabled until packing or upload reports back. closeEvent refuses to
    // close it meanwhile, unless slotCancel has set _closing.
    setEnabled(false);
    // Parented to the dialog, so an archive that never finishes goes with the dialog. On success
    // it is moved under the network reply.
    auto* compressor = new QArchive::MemoryCompressor(QArchive::ZipFormat, this, false);
    compressor->addFiles(ZCore::Logger::instance().logDir());
    compressor->addFiles(ZCore::MSettings::instance().getProfilesRootDir());
    // slotSend tells a failed write by the file's absence.
    createInfoFile();
    if (!_info_file.exists()) {
        logLine(*this, QtWarningMsg, QStringLiteral(">> failed to create info file"));
        // A disabled dialog without a close button would hold the application; let the user retry
        // or cancel.
        delete compressor;
        setEnabled(true);
        return;
    }
    compressor->addFiles(QFileInfo(_info_file).absoluteFilePath());
    connect(compressor, &QArchive::MemoryCompressor::finished, this, &BugReport::slotCompressorFinished);
    connect(compressor, &QArchive::MemoryCompressor::error, this, &BugReport::slotCompressorError);

    logLine(*this, QtInfoMsg, QStringLiteral(">> compressing bug report data.."));
    // The log file stays closed for the whole packing. restoreAfterPacking reopens it, and both
    // compressor slots call that first. The info line above is logged before the close.
    ZCore::Logger::instance().closeFile();
    switchLocaleForPacking();
    compressor->start();
}

void BugReport::switchLocaleForPacking()
{
    // A null answer from the locale query is saved as "C", so restoreAfterPacking always has a
    // name to set back.
    const char* current = std::setlocale(LC_ALL, nullptr);
    _saved_locale = current ? QString::fromLatin1(current) : QStringLiteral("C");
    if (std::setlocale(LC_ALL, PACKING_LOCALE))
        return;
    if (std::setlocale(LC_ALL, FALLBACK_LOCALE)) {
        logLine(*this, QtWarningMsg,
                QStringLiteral(">> locale %1 is missing, packing under %2")
                    .arg(QLatin1String(PACKING_LOCALE), QLatin1String(FALLBACK_LOCALE)));
        return;
    }
    logLine(*this, QtWarningMsg,
            QStringLiteral(">> no UTF-8 locale for packing, keeping %1").arg(_saved_locale));
}

void BugReport::restoreAfterPacking()
{
    // Sets back whatever locale switchLocaleForPacking found, even when no switch took place, then
    // reopens the log file closed in slotSend.
    std::setlocale(LC_ALL, _saved_locale.toLatin1().constData());
    ZCore::Logger::instance().reopenFile();
}

void BugReport::slotCompressorFinished(QBuffer* archive)
{
    restoreAfterPacking();
    logLine(*this, QtInfoMsg, QStringLiteral(">> successfully compressed bug report data"));

    // Two parts go into the form, in this order: the archive as "document", named like
    // bugreport_<stamp>.zip, then a "caption" text part holding "sender: " and the contact.
    auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart caption;
    caption.setHeader(QNetworkRequest::ContentDispositionHeader,
                      QStringLiteral("form-data; name=\"caption\""));
    caption.setBody(QStringLiteral("sender: ").append(_ui->le_sender_info->text()).toUtf8());

    const QString file_name =
        QStringLiteral("%1_%2.%3")
            .arg(_archive_name, QDateTime::currentDateTime().toString(STAMP_FORMAT), _archive_suffix);
    QHttpPart document;
    document.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/zip"));
    document.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"document\"; filename=\"%1\"").arg(file_name));
    // The body device must be open for reading before the post reads it.
    archive->open(QIODevice::ReadOnly);
    document.setBodyDevice(archive);
    // Ownership chains to the reply: the archive goes under the multipart, and the multipart and
    // the compressor go under the reply. Deleting the reply later frees all of them.
    archive->setParent(multipart);

    multipart->append(document);
    multipart->append(caption);

    const QNetworkRequest request{QUrl(ZData::MServer::bugReportUrl())};
    // Created on the first upload and kept, so a retry reuses the same manager.
    if (!_network)
        _network = new QNetworkAccessManager(this);
    logLine(*this, QtInfoMsg, QStringLiteral(">> sending bug report to the server.."));
    QNetworkReply* reply = _network->post(request, multipart);
    multipart->setParent(reply);
    // sender() is the compressor only when this slot runs from its finished signal.
    if (QObject* compressor = sender())
        compressor->setParent(reply);
    // A failed reply emits errorOccurred and then finished. slotRequestSent skips the errored
    // case, so it is not handled twice.
    connect(reply, &QNetworkReply::finished, this, &BugReport::slotRequestSent);
    connect(reply, &QNetworkReply::errorOccurred, this, &BugReport::slotRequestError);
}

void BugReport::slotCompressorError(short error_code, QString archive_path)
{
    restoreAfterPacking();
    const QString text =
        QStringLiteral("%1 >> %2")
            .arg(tag(), qtTrId("wb_bugreport_failed_compress")
                            .arg(archive_path, QArchive::MemoryCompressor::errorCodeToString(error_code)));
    // deleteLater waits for the event loop, so the compressor is not destroyed inside its own
    // signal.
    if (QObject* compressor = sender())
        compressor->deleteLater();
    keepForRetry(text);
}

// Only a reply without error logs the server's answer and closes the dialog.
void BugReport::slotRequestSent()
{
    auto* network_reply = qobject_cast<QNetworkReply*>(sender());
    Z_ASSERT((network_reply) != nullptr);
    if (!network_reply)
        return;
    // A failed reply finishes after its error signal, which already kept the dialog for a retry.
    if (network_reply->error() != QNetworkReply::NoError) {
        network_reply->deleteLater();
        return;
    }
    logLine(*this, QtInfoMsg,
            QStringLiteral(">> got reply from telegram bot: ") + QString::fromUtf8(network_reply->readAll()));
    network_reply->close();
    network_reply->deleteLater();
    slotCancel();
}

void BugReport::slotRequestError(QNetworkReply::NetworkError error)
{
    auto* network_reply = qobject_cast<QNetworkReply*>(sender());
    // Falls back to the text of the error code when the signal did not come from a reply.
    const QString reason = network_reply ? network_reply->errorString() : qt_error_string(error);
    if (network_reply)
        logLine(*this, QtWarningMsg, QStringLiteral(">> failed to get reply: ") + reason);
    else
        logLine(*this, QtWarningMsg,
                QStringLiteral(">> failed to get reply, qt_error_string says: ") + reason);
    // Closing the reply inside its own error signal would raise the error again; it goes with
    // its deletion.
    if (network_reply)
        network_reply->deleteLater();
    keepForRetry(QStringLiteral("%1 >> %2").arg(tag(), qtTrId("wb_bugreport_failed_send").arg(reason)));
}

void BugReport::keepForRetry(const QString& warning)
{
    // _closing means the dialog is already on its way out, so nothing is re-enabled or shown.
    if (_closing)
        return;
    // The sender's text and the summary stay for another Send. The box is modeless: a modal one
    // would run inside the reply's or the compressor's signal, whose objects can go while it waits.
    setEnabled(true);
    ZCore::Logger::showWarningModeless(warning, this);
}

void BugReport::slotCancel()
{
    // A second call does nothing. Setting _closing before close() lets closeEvent pass even while
    // the dialog is still disabled, as after a successful upload.
    if (_closing)
        return;
    _closing = true;
    logLine(*this, QtWarningMsg, QStringLiteral(">> closed bug report dialog"));
    close();
}

void BugReport::closeEvent(QCloseEvent* event)
{
    // Disabled and not closing means packing or upload is in flight, so the close request is
    // dropped.
    if (!isEnabled() && !_closing) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void BugReport::createInfoFile()
{
    // A retry writes a fresh file; the one of the failed attempt goes.
    if (!_info_file.fileName().isEmpty() && _info_file.exists())
        _info_file.remove();
    const QString dir = tempDir();
    if (!QFileInfo(dir).exists())
        QDir().mkpath(dir);
    // E.g. <tmpDir>/info_<stamp>.txt.
    _info_file.setFileName(
        QStringLiteral("%1/%2.%3")
            .arg(dir,
                 _info_file_name + QLatin1Char('_') + QDateTime::currentDateTime().toString(STAMP_FORMAT),
                 _info_file_suffix));
    if (!_info_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        logLine(*this, QtWarningMsg,
                QStringLiteral(">> failed to open file for writing: ") + _info_file.fileName());
        return;
    }
    QTextStream stream(&_info_file);
    stream.setCodec("UTF-8");
    stream.setGenerateByteOrderMark(false);
    if (stream.status() != QTextStream::Ok) {
        logLine(*this, QtWarningMsg,
                QStringLiteral(">> failed to target text stream to given file: ") + _info_file.fileName());
        _info_file.close();
        return;
    }
    // The file holds "summary:", the user's text, a "---" line, "gathered system info:" and the
    // system details, one per line, ending in a newline.
    const QStringList parts{QStringLiteral("summary:"), _ui->te_summary->toPlainText(), QStringLiteral("---"),
                            QStringLiteral("gathered system info:"), ZCore::Utility::systemInfo()};
    stream << parts.join(QLatin1Char('\n')) << '\n';
    stream.flush();
    _info_file.close();
}
