#pragma once

#include "app/updater/TUpdateInfo.h"
#include "core/common/EUpdateChannel.h"
#include "core/common/IInitializable.h"
#include "core/common/TSingleton.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <memory>

class QBuffer;
#include <QMessageBox>
#include <QProgressDialog>
class QWidget;

namespace ZCore {
class ZSettings;
}

namespace ZData::SM {
class NetworkFileFetcher;
}

namespace ZApp::Updater {

// Keeps the application up to date: at start-up it downloads the update manifest, compares the
// version of its channel's section with the application's and, when newer, asks whether to
// upgrade; on yes it obtains the installer (a verified left-over or a verified download), starts
// it and closes the windows so that it can replace the application.
class AppUpdater : public QObject, public ZCore::TSingleton<AppUpdater>, public ZCore::IInitializable {
    Q_OBJECT
    friend class ZCore::TSingleton<AppUpdater>;

public:
    static const QString MANIFEST_FILE_NAME;
    static const QString UPDATE_AREA_PATH;
    static const QString INSTALLER_FILE_NAME;
    static const QString INSTALLER_ARGUMENT;

    ~AppUpdater() override;

    QString tag() const override;
    // Channel, paths, dialogs, then the manifest download; always true.
    bool init() override;

    // Set before init: the launch option "use_dev_updates", the parent of the dialogs and the
    // application's temporary folder.
    void setUseDevUpdates(bool use_dev_updates);
    void setMainWindow(QWidget* main_window);
    void setTempDirPath(const QString& path);
    // Seam: the no-data time-out of the downloads.
    void setReplyTimeoutMs(int interval_ms) { _reply_timeout_ms = interval_ms; }

    EUpdateChannel updateChannel() const { return _update_channel; }
    QString appInstallerPath() const { return _app_installer_path; }
    QUrl manifestUrl() const;
    const TUpdateInfo* updateInfo() const { return _update_info.get(); }
    QProgressDialog* progressDialog() const { return _progress_dialog; }
    QMessageBox* executingAppInstallerBox() const { return _executing_app_installer_msg; }

    void initPaths();
    void initResources();
    void fetchManifest();
    void updateManifestData();
    void selectUpdateChannel(EUpdateChannel channel);
    void checkUpdate();
    void removeObsoleteAppInstaller();
    void fetchAppInstaller();
    bool checkExistingAppInstaller();
    void executeAppInstaller();
    void quitForAppInstaller();
    void reportAppInstallerFailure();

    // A section handed in directly (tests, or a manifest read elsewhere).
    void setUpdateInfo(const TUpdateInfo& info);

public slots:
    void slotRetranslate();
    void slotFailedToDownloadManifest();
    void slotFinishedDownloadingManifest();
    void slotDownloadingAppInstallerProgress(double progress);
    void slotFailedToDownloadAppInstaller();
    void slotFinishedDownloadingAppInstaller();

private:
    AppUpdater();

    // Whether the section can be installed from: a valid version, a digest to check the
    // download against and an address on the update area's scheme that carries no user name or
    // password.
    bool isInstallable(const TUpdateInfo& info) const;
    ZData::SM::NetworkFileFetcher* makeFetcher();
    void dropFetcher();
    // Deletes what lives with the event loop before the application object goes.
    void releaseNetwork();

    void logInfo(const QString& text) const;
    void logWarning(const QString& text) const;

    EUpdateChannel _update_channel = EUpdateChannel::RELEASE;
    std::unique_ptr<QBuffer> _manifest_raw_data;
    std::unique_ptr<ZCore::ZSettings> _manifest_data;
    std::unique_ptr<TUpdateInfo> _update_info;
    QString _app_installer_path;
    QPointer<QProgressDialog> _progress_dialog;
    QPointer<QMessageBox> _executing_app_installer_msg;

    QPointer<QWidget> _main_window;
    QString _temp_dir_path;
    QPointer<ZData::SM::NetworkFileFetcher> _fetcher;
    int _reply_timeout_ms;
};

} // namespace ZApp::Updater
