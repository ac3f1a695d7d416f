/*
 * Downloads a manifest from the server's update area and reads the section for the chosen channel.
 * If that section names a newer version with a usable digest and an acceptable address, it asks
 * the user, then downloads the installer into the temp directory, launches it and closes all
 * windows. Control moves through signals: fetchManifest, slotFinishedDownloadingManifest, then a
 * queued checkUpdate. From there it goes to fetchAppInstaller,
 * slotFinishedDownloadingAppInstaller, and a queued executeAppInstaller. _fetcher holds the
 * current NetworkFileFetcher, and makeFetcher drops the previous one, so at most one download
 * runs. The setters must run before init, which builds the installer path and the window-parented
 * dialogs from their values.
 */
#include "app/updater/AppUpdater.h"

#include "app/updater/InstallerLauncher.h"
#include "core/common/EnumPrinter.h"
#include "core/common/Logger.h"
#include "core/common/Utility.h"
#include "core/common/ZAssert.h"
#include "core/managers/MLocalization.h"
#include "core/managers/MServer.h"
#include "core/managers/MSettings.h"
#include "core/managers/sm/NetworkFileFetcher.h"
#include "core/managers/sm/TNetworkReplyTimeout.h"
#include "core/managers/stm/ZSettings.h"

#include <QApplication>
#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressDialog>

namespace ZApp::Updater {

const QString AppUpdater::MANIFEST_FILE_NAME = QStringLiteral("manifest_v1.yaml");
const QString AppUpdater::UPDATE_AREA_PATH = QStringLiteral("/tovrek_qs/");
const QString AppUpdater::INSTALLER_FILE_NAME = QStringLiteral("TovrekQS-setup86.exe");
const QString AppUpdater::INSTALLER_ARGUMENT = QStringLiteral("/silent");

namespace {

void removeCloseButton(QWidget* widget)
{
    // Clearing the close-button hint takes effect only together with CustomizeWindowHint, which
    // replaces the default title-bar buttons.
    widget->setWindowFlags((widget->windowFlags() & ~Qt::WindowCloseButtonHint) | Qt::CustomizeWindowHint);
}

} // namespace

// Every fetcher made later gets this reply timeout.
AppUpdater::AppUpdater() : _reply_timeout_ms(ZData::SM::TNetworkReplyTimeout::DEFAULT_INTERVAL_MS) {}

AppUpdater::~AppUpdater()
{
    // Normally done when the application quits; a fetcher must not outlive the event loop.
    releaseNetwork();
}

QString AppUpdater::tag() const
{
    return QStringLiteral("AppUpdater");
}

void AppUpdater::setUseDevUpdates(bool use_dev_updates)
{
    _update_channel = use_dev_updates ? EUpdateChannel::DEV : EUpdateChannel::RELEASE;
}

void AppUpdater::setMainWindow(QWidget* main_window)
{
    _main_window = main_window;
}

void AppUpdater::setTempDirPath(const QString& path)
{
    _temp_dir_path = path;
}

// Always returns true: the manifest download runs asynchronously and its failure is only logged.
// Repeated calls add no extra dialogs or connections, because initResources checks for null and
// the connections use Qt::UniqueConnection.
bool AppUpdater::init()
{
    initPaths();
    initResources();
    // Called once directly so that the dialogs get their texts before any language-change signal
    // arrives.
    slotRetranslate();
    connect(&ZCore::MLocalization::instance(), &ZCore::MLocalization::signalLoadedLang, this,
            &AppUpdater::slotRetranslate, Qt::UniqueConnection);
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &AppUpdater::releaseNetwork, Qt::UniqueConnection);
    fetchManifest();
    return true;
}

QUrl AppUpdater::manifestUrl() const
{
    const QUrl area = ZData::MServer::instance().urlOnServer(UPDATE_AREA_PATH);
    return area.isValid() ? area.resolved(QUrl(MANIFEST_FILE_NAME)) : QUrl();
}

void AppUpdater::initPaths()
{
    ZCore::Utility::logStep(tag(), "ZApp::Updater::AppUpdater::initPaths");
    // With no temp path set, this becomes "/" followed by the installer's file name.
    _app_installer_path = QStringLiteral("%1/%2").arg(_temp_dir_path, INSTALLER_FILE_NAME);
}

void AppUpdater::initResources()
{
    ZCore::Utility::logStep(tag(), "ZApp::Updater::AppUpdater::initResources");
    // Built once; they live as long as the main window.
    if (!_progress_dialog) {
        _progress_dialog = new QProgressDialog(_main_window);
        // With no cancel button, a started download cannot be stopped from the dialog.
        _progress_dialog->setCancelButton(nullptr);
        // With a range of 0 to 100 and auto close, the dialog hides itself once the value reaches
        // 100.
        _progress_dialog->setAutoClose(true);
        _progress_dialog->setAutoReset(true);
        _progress_dialog->setRange(0, 100);
        removeCloseButton(_progress_dialog);
        // cancel leaves the dialog hidden and reset until fetchAppInstaller opens it.
        _progress_dialog->cancel();
    }
    if (!_executing_app_installer_msg) {
        _executing_app_installer_msg = new QMessageBox(_main_window);
        // With no standard buttons and no close button, only code can dismiss this message, by
        // calling hide.
        _executing_app_installer_msg->setStandardButtons(QMessageBox::NoButton);
        _executing_app_installer_msg->setTextFormat(Qt::PlainText);
        _executing_app_installer_msg->setIcon(QMessageBox::Information);
        removeCloseButton(_executing_app_installer_msg);
        _executing_app_installer_msg->hide();
    }
}

void AppUpdater::slotRetranslate()
{
    if (_progress_dialog) {
        _progress_dialog->setWindowTitle(qtTrId("wb_window_title"));
        _progress_dialog->setLabelText(qtTrId("wb_appupdater_dl_app_installer_text"));
    }
    if (_executing_app_installer_msg) {
        _executing_app_installer_msg->setWindowTitle(qtTrId("wb_appupdater_exec_app_installer_title"));
        _executing_app_installer_msg->setText(qtTrId("wb_appupdater_exec_app_installer_text"));
    }
}

ZData::SM::NetworkFileFetcher* AppUpdater::makeFetcher()
{
    // Any previous fetcher is dropped first, so _fetcher always points at the only live download.
    dropFetcher();
    _fetcher = new ZData::SM::NetworkFileFetcher();
    _fetcher->setUseReplyTimeout(true);
    _fetcher->setReplyTimeoutMs(_reply_timeout_ms);
    return _fetcher;
}

void AppUpdater::dropFetcher()
{
    if (_fetcher) {
        // Its last signal may still be on the stack; it goes when the event loop is back.
        disconnect(_fetcher, nullptr, this, nullptr);
        _fetcher->deleteLater();
    }
    _fetcher = nullptr;
}

void AppUpdater::releaseNetwork()
{
    // Deleted at once rather than with deleteLater, because a deferred deletion needs a running
    // event loop.
    delete _fetcher.data();
    _fetcher = nullptr;
}

void AppUpdater::fetchManifest()
{
    ZCore::Utility::logStep(tag(), "ZApp::Updater::AppUpdater::fetchManifest");
    ZData::SM::NetworkFileFetcher* fetcher = makeFetcher();
    connect(fetcher, &ZData::SM::NetworkFileFetcher::signalFailed, this,
            &AppUpdater::slotFailedToDownloadManifest);
    connect(fetcher, &ZData::SM::NetworkFileFetcher::signalFinished, this,
            &AppUpdater::slotFinishedDownloadingManifest);
    // A fresh buffer for each attempt, so the bytes of an earlier manifest never mix with the new
    // ones.
    _manifest_raw_data = std::make_unique<QBuffer>();
    const QString url = manifestUrl().toString();
    logInfo(QStringLiteral(">> trying to download manifest: ") + url);
    fetcher->fetch(url, _manifest_raw_data.get());
}

void AppUpdater::slotFailedToDownloadManifest()
{
    // Only logged. fetchManifest is called only from init, so no update is offered unless init
    // runs again.
    dropFetcher();
    logWarning(QStringLiteral(">> failed to download manifest"));
}

void AppUpdater::slotFinishedDownloadingManifest()
{
    // The fetcher is dropped before parsing, so its signals no longer reach this object.
    dropFetcher();
    logInfo(QStringLiteral(">> downloaded new manifest"));
    updateManifestData();
    // The channel set by setUseDevUpdates picks the manifest section.
    selectUpdateChannel(_update_channel);
    // The question is modal: it is asked once this network handler has returned.
    QMetaObject::invokeMethod(this, &AppUpdater::checkUpdate, Qt::QueuedConnection);
}

void AppUpdater::updateManifestData()
{
    ZCore::Utility::logStep(tag(), "ZApp::Updater::AppUpdater::updateManifestData");
    Z_ASSERT((_manifest_raw_data) != nullptr);
    logInfo(QStringLiteral(">> Updating manifest data.."));
    auto data = std::make_unique<ZCore::ZSettings>();
    // Without a buffer, the parsed data stays empty and so does every channel section.
    if (_manifest_raw_data)
        data->parseRaw(QString::fromUtf8(_manifest_raw_data->data()));
    _manifest_data = std::move(data);
}

void AppUpdater::selectUpdateChannel(EUpdateChannel channel)
{
    Z_ASSERT((_manifest_data) != nullptr);
    ZCore::ZSettings section;
    if (_manifest_data)
        _manifest_data->cloneCurrentInto(&section);
    // The section is named after the channel's printed enum name.
    const QString name = EnumPrinter::toString(channel);
    section.beginGroup(name);
    _update_info = std::make_unique<TUpdateInfo>(TUpdateInfo::read(section));
    _update_channel = channel;
    logInfo(QStringLiteral(">> selected update channel: ") + name);
}

void AppUpdater::setUpdateInfo(const TUpdateInfo& info)
{
    // Stores its own copy of info, replacing any earlier one.
    _update_info = std::make_unique<TUpdateInfo>(info);
}

bool AppUpdater::isInstallable(const TUpdateInfo& info) const
{
    // Checks run in order: first a usable digest, then the address. The first failure is logged
    // and ends the check.
    if (!info.hasUsableHash()) {
        logWarning(QStringLiteral(">> manifest gives no valid digest of the app installer"));
        return false;
    }
    // The digest comes with the manifest; the installer must come over the same scheme.
    const QUrl area = manifestUrl();
    const QUrl installer(info.url, QUrl::StrictMode);
    // Credentials in the address would travel with the request and land in the log.
    if (!area.isValid() || !installer.isValid() || installer.host().isEmpty() ||
        installer.scheme() != area.scheme() || !installer.userInfo().isEmpty()) {
        logWarning(QStringLiteral(">> app installer address refused: ") +
                   QUrl(info.url).toString(QUrl::RemoveUserInfo));
        return false;
    }
    return true;
}

void AppUpdater::checkUpdate()
{
    ZCore::Utility::logStep(tag(), "ZApp::Updater::AppUpdater::checkUpdate");
    Z_ASSERT((_update_info) != nullptr);
    if (!_update_info)
        return;
    const ZCore::TVersion& version = _update_info->version;
    // The failed version sorts above every real one; it offers nothing.
    if (version.isFailed()) {
        logWarning(QStringLiteral(">> manifest gives no valid version, no app update is offered"));
        // Only the two no-update branches remove a left-over installer; a refused address below
        // leaves it in place.
        removeObsoleteAppInstaller();
        return;
    }
    // An equal version counts as installed: version 1.2 against 1.2 offers nothing.
    if (ZCore::MSettings::appVersion() >= version) {
        logInfo(QStringLiteral(">> actual version is already installed, no app update is required"));
        removeObsoleteAppInstaller();
        return;
    }
    if (!isInstallable(*_update_info))
        return;
    const QString text = tag() + QStringLiteral(" >> ") + qtTrId("wb_appupdater_new_update_text");
    const QString title = qtTrId("wb_appupdater_new_update_title") + version.toString();
    // Only a Yes answer starts the download; any other answer ends the check.
    if (ZCore::Logger::showQuestion(text, title, _main_window) == QMessageBox::Yes)
        fetchAppInstaller();
}

void AppUpdater::removeObsoleteAppInstaller()
{
    if (!QFile::exists(_app_installer_path))
        return;
    logWarning(
        QStringLiteral(">> found some app installer file which is no longer needed, it will be removed: ") +
        _app_installer_path);
    if (QFile::remove(_app_installer_path))
        logInfo(QStringLiteral(">> successfully removed old app installer"));
    else
        logWarning(QStringLiteral(">> failed to remove app installer"));
}

void AppUpdater::fetchAppInstaller()
{
    ZCore::Utility::logStep(tag(), "ZApp::Updater::AppUpdater::fetchAppInstaller");
    Z_ASSERT((_update_info) != nullptr);
    // Checked again here, so no download starts for info that fails the checks, however this
    // method is reached.
    if (!_update_info || !isInstallable(*_update_info))
        return;
    // A matching left-over file skips the download and goes straight to launching it.
    if (checkExistingAppInstaller()) {
        executeAppInstaller();
        return;
    }
    Z_ASSERT((_progress_dialog) != nullptr);
    ZData::SM::NetworkFileFetcher* fetcher = makeFetcher();
    connect(fetcher, &ZData::SM::NetworkFileFetcher::signalProgress, this,
            &AppUpdater::slotDownloadingAppInstallerProgress);
    connect(fetcher, &ZData::SM::NetworkFileFetcher::signalFailed, this,
            &AppUpdater::slotFailedToDownloadAppInstaller);
    connect(fetcher, &ZData::SM::NetworkFileFetcher::signalFinished, this,
            &AppUpdater::slotFinishedDownloadingAppInstaller);
    if (_progress_dialog) {
        // cancel resets a dialog left over from an earlier attempt. A hidden dialog is opened
        // again, still without a cancel button.
        _progress_dialog->cancel();
        if (_progress_dialog->isHidden()) {
            _progress_dialog->setCancelButton(nullptr);
            _progress_dialog->open();
        }
    }
    logInfo(QStringLiteral(">> trying to download app installer: ") + _update_info->url);
    // The expected digest travels with the request; a mismatch comes back as DIGEST_MISMATCH in
    // slotFailedToDownloadAppInstaller.
    fetcher->fetch(_update_info->url, _update_info->hash, _app_installer_path);
}

bool AppUpdater::checkExistingAppInstaller()
{
    ZCore::Utility::logStep(tag(), "ZApp::Updater::AppUpdater::checkExistingAppInstaller");
    // No file means the installer has to be downloaded.
    if (!QFileInfo(_app_installer_path).isFile())
        return false;
    Z_ASSERT((_update_info) != nullptr);
    if (!_update_info)
        return false;
    logInfo(QStringLiteral(">> found file of the app installer at: ") + _app_installer_path +
            QStringLiteral(" . Trying to open it for reading.."));
    QFile file(_app_installer_path);
    // ExistingOnly makes open fail, rather than create the file, if it vanished after the check
    // above.
    if (!file.open(QIODevice::ReadOnly | QIODevice::ExistingOnly)) {
        logWarning(QStringLiteral(">> failed to open app installer's file for reading"));
        return false;
    }
    logInfo(QStringLiteral(">> successfully opened it. Trying to check its hash.."));
    // An empty expected digest would mean "no check"; a left-over is started only when it matches.
    if (!_update_info->hasUsableHash() ||
        !ZCore::Utility::checkHash(file, _update_info->hash, QCryptographicHash::Sha256)) {
        logWarning(QStringLiteral(">> found app installer's hash mismatch"));
        return false;
    }
    return true;
}

void AppUpdater::slotDownloadingAppInstallerProgress(double progress)
{
    // The value is truncated, not rounded: 99.9 shows as 99, and only a full 100 closes the
    // dialog.
    if (_progress_dialog)
        _progress_dialog->setValue(static_cast<int>(progress));
}

void AppUpdater::slotFailedToDownloadAppInstaller()
{
    if (_progress_dialog)
        _progress_dialog->cancel();
    if (_executing_app_installer_msg)
        _executing_app_installer_msg->hide();
    using Failure = ZData::SM::NetworkFileFetcher::EFailure;
    // Read before dropFetcher clears _fetcher. If the fetcher is already gone, the failure counts
    // as a network failure.
    const Failure failure = _fetcher ? _fetcher->lastFailure() : Failure::NETWORK;
    dropFetcher();
    // Only a failed connection is the server's: a file that did not match or could not be saved is told
    // as such.
    QString text;
    switch (failure) {
    case Failure::DIGEST_MISMATCH:
        text = qtTrId("wb_appupdater_app_installer_mismatch");
        break;
    case Failure::OUTPUT:
        text = qtTrId("wb_appupdater_cant_save_app_installer").arg(_app_installer_path);
        break;
    // NONE gets the same text as NETWORK.
    case Failure::NONE:
    case Failure::NETWORK:
        text = qtTrId("wb_appupdater_failed_dl_app_installer");
        break;
    }
    // Modeless, so this handler returns without waiting for the user.
    ZCore::Logger::showWarningModeless(tag() + QStringLiteral(" >> ") + text);
}

void AppUpdater::slotFinishedDownloadingAppInstaller()
{
    dropFetcher();
    logInfo(QStringLiteral(">> downloaded new app installer: ") + _app_installer_path);
    // Closing the windows is left until this network handler has returned.
    QMetaObject::invokeMethod(this, &AppUpdater::executeAppInstaller, Qt::QueuedConnection);
}

void AppUpdater::executeAppInstaller()
{
    ZCore::Utility::logStep(tag(), "ZApp::Updater::AppUpdater::executeAppInstaller");
    Z_ASSERT((_executing_app_installer_msg) != nullptr);
    if (_executing_app_installer_msg)
        _executing_app_installer_msg->show();
    // If the file is missing, the message is hidden and nothing is launched.
    if (!QFileInfo(_app_installer_path).isFile()) {
        if (_executing_app_installer_msg)
            _executing_app_installer_msg->hide();
        logWarning(QStringLiteral(">> failed to find downloaded app installer: ") + _app_installer_path);
        return;
    }
    logInfo(QStringLiteral(">> trying to execute app installer: ") + _app_installer_path);
    // The installer gets INSTALLER_ARGUMENT as its only argument. On success all windows close; on
    // failure a warning names the installer path.
    if (InstallerLauncher::start(_app_installer_path, {INSTALLER_ARGUMENT}))
        quitForAppInstaller();
    else
        reportAppInstallerFailure();
}

void AppUpdater::quitForAppInstaller()
{
    if (_executing_app_installer_msg)
        _executing_app_installer_msg->hide();
    QApplication::closeAllWindows();
}

void AppUpdater::reportAppInstallerFailure()
{
    if (_executing_app_installer_msg)
        _executing_app_installer_msg->hide();
    logWarning(QStringLiteral(">> failed to execute downloaded app installer: ") + _app_installer_path);
    ZCore::Logger::showWarningModeless(
        tag() + QStringLiteral(" >> ") +
        qtTrId("wb_appupdater_cant_start_app_installer").arg(_app_installer_path));
}

void AppUpdater::logInfo(const QString& text) const
{
    ZCore::Utility::logLine(tag(), QtInfoMsg, text);
}

void AppUpdater::logWarning(const QString& text) const
{
    ZCore::Utility::logLine(tag(), QtWarningMsg, text);
}

} // namespace ZApp::Updater
