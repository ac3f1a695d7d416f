#pragma once

#include "core/common/IInitializable.h"
#include "core/common/ISettingsRestorable.h"
#include "core/common/TSingleton.h"
#include "core/common/TVersion.h"

#include <QObject>
#include <QString>
#include <memory>

namespace ZCore {

class ZSettings;

// Keeps one profile folder per device class ("profiles/CLASS" in the application data folder,
// holding default.yaml and current.yaml), owns the live store of the active class and drives
// every settings-keeping component through three signals. Follows the configurator: the old
// class's profile is saved before a switch, the new class's default profile is regenerated and
// its current profile loaded, upgraded and restored after it.
class MSettings : public QObject,
                  public TSingleton<MSettings>,
                  public IInitializable,
                  public ISettingsRestorable {
    Q_OBJECT
    friend class TSingleton<MSettings>;

public:
    ~MSettings() override;

    QString tag() const override;
    // Creates the profiles root and follows the configurator.
    bool init() override;

    void generateDefaultSettings() override {}
    // Writes "General"/"app_ver" into the live store.
    void saveSettings() override;
    void restoreSettings() override {}

    // The application version, written into every profile as "General"/"app_ver".
    static const TVersion& appVersion();
    // The version of the framework the application is built on.
    static QString frameworkVersion();

    // The live store; opens the current profile when none is loaded. Null when it cannot.
    ZSettings* settings();
    // The target's current group becomes a copy of the live store's; false when none is loaded.
    bool copySettingsTo(ZSettings* target) const;

    void requestImmediateRestore();
    void requestImmediateSave();
    // Saves and writes the current profile and drops the live store; once per module.
    void unloadSettings();
    // The user's load-profile command; the two profiles of the class are refused.
    void loadSettingsManually(const QString& path);
    // The user's save-profile-as command; false when refused or the copy failed.
    bool saveSettingsAs(const QString& path);

    // The profiles folder of the active class.
    QString getProfilesDir() const { return _module_dir; }
    QString getProfileExtension() const { return _profile_ext; }
    // The folder that holds every class's profiles folder; set by init.
    QString getProfilesRootDir() const { return _profiles_root; }

    // Folder that holds "profiles"; empty means the per-user application data folder. Takes
    // effect at the next init.
    void setDataDir(const QString& dir) { _data_dir = dir; }

signals:
    void signalGenerateDefaultSettings();
    void signalSaveCurrentSettings();
    void signalRestoreCurrentSettings();

public slots:
    void slotAppChangingPreset();
    void slotAppPostChangedPreset();

private:
    MSettings();

    void initModulePaths();
    void initModuleDirs();
    void initModuleFiles();
    void initModuleDefaultProfile();

    void loadSettings(const QString& path);
    void copyCurrentFromDefault();
    bool setupCurrentSettings(const QString& path);
    ZSettings* useSettingsFile(const QString& path);

    // The critical message of a profile that cannot be read or parsed. The current profile,
    // about to be replaced by the default, is first moved aside ("current.yaml.broken-<stamp>");
    // false when that failed, so the default must not take its place.
    bool reportUnusableProfile(const QString& path, const QString& error);
    // A readable profile of another module, or one the upgrader refused. Without a live store the
    // default takes the current profile's place, after the current profile was moved aside
    // ("current.yaml.refused-<stamp>"); text (may be empty) is shown with where it went.
    void refuseProfile(const QString& path, QString text);
    // Renames the current profile to "current.yaml.<reason>-<stamp>" and appends to text where it
    // went, or that it stayed; false when it stayed.
    bool moveCurrentAside(const QString& reason, QString& text) const;
    static QString asideName(const QString& path, const QString& reason);
    QString activeModule() const;
    void logLine(QtMsgType type, const QString& text) const;
    void showWarning(const QString& text) const;

    QString _profiles_dir_name = QStringLiteral("profiles");
    QString _profile_ext = QStringLiteral("yaml");
    QString _default_name = QStringLiteral("default");
    QString _current_name = QStringLiteral("current");
    QString _profiles_root;
    QString _module_dir;
    QString _default_path;
    QString _current_path;
    std::unique_ptr<ZSettings> _settings;
    bool _unloaded = false;
    // False while the live profile is one whose upgrade could not be written back.
    bool _stamp_version = true;

    QString _data_dir;
};

} // namespace ZCore
