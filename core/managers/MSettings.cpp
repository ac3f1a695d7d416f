/*
 * Keeps the settings profiles of each device class and the live store of the active one. The flow
 * follows the configurator. Before a class switch, unloadSettings has every component save into
 * the store, then writes it and drops it. After the switch, slotAppPostChangedPreset rebuilds the
 * paths, regenerates default.yaml through a temporary store and loads current.yaml. A load checks
 * the extension, existence, parse errors, module and upgrade in that order. A current profile that
 * is refused or broken is moved aside and replaced by a copy of the default. Components join in
 * through the generate, save and restore signals, each emitted while _settings holds the store
 * they act on.
 */
#include "core/managers/MSettings.h"

#include "core/common/DeferredBox.h"
#include "core/common/EDeviceClasses.h"
#include "core/common/Formats.h"
#include "core/common/Logger.h"
#include "core/common/Utility.h"
#include "core/common/ZAssert.h"
#include "core/common/modules/Path.h"
#include "core/common/modules/UI.h"
#include "core/configurator/AppConfigurator.h"
#include "core/managers/stm/ESettingsGroups.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/abstract/ASSettingsUpgrader.h"

#include <QFile>
#include <QFileInfo>

namespace ZCore {

namespace Path = UtilityModules::Path;

namespace {

// The group and keys under which each profile records the application version and the device class
// it was written for.
const QString GENERAL = EnumPrinter::toString(ESettingsGroups::General);
const QString APP_VER = QStringLiteral("app_ver");
const QString APP_MODULE = QStringLiteral("app_module");

// Writes a copy of source beside target and renames it over target, so that target keeps its
// old content when the copy fails. Source and target may name the same file.
bool replaceWithCopy(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // The whole source is read into memory before the target is written, which is what lets source
    // and target name the same file.
    const QByteArray bytes = in.readAll();
    // A read error means the bytes may be partial; the target is left untouched rather than
    // overwritten with them.
    if (in.error() != QFileDevice::NoError)
        return false;
    return Path::saveFile(target, bytes);
}

} // namespace

MSettings::MSettings() = default;

MSettings::~MSettings() = default;

QString MSettings::tag() const
{
    return QStringLiteral("MSettings");
}

const TVersion& MSettings::appVersion()
{
    static const TVersion version{QStringLiteral("2.11.10")};
    return version;
}

QString MSettings::frameworkVersion()
{
    return QStringLiteral("%1.%2.%3").arg(5).arg(15).arg(0);
}

bool MSettings::init()
{
    Utility::logStep(tag(), "ZCore::MSettings::init");
    Utility::logStep(tag(), "ZCore::MSettings::initDirs");
    // Init fails only if this root cannot be made. The class folders below it are made later, at
    // each preset change.
    _profiles_root = FMT_PATH_2.arg(Path::dataDir(_data_dir), _profiles_dir_name);
    if (!Path::makeDir(_profiles_root, QStringLiteral("PROFILES_ROOT_DIR"))) {
        logLine(QtWarningMsg,
                QStringLiteral(">> failed to create dir used to store profiles at: ") + _profiles_root);
        return false;
    }

    // Unique, so that a repeated init does not run the reactions twice.
    AppConfigurator& configurator = AppConfigurator::instance();
    connect(&configurator, &AppConfigurator::signalChangingPreset, this, &MSettings::slotAppChangingPreset,
            Qt::UniqueConnection);
    connect(&configurator, &AppConfigurator::signalPostChangedPreset, this,
            &MSettings::slotAppPostChangedPreset, Qt::UniqueConnection);
    connect(this, &MSettings::signalSaveCurrentSettings, this, &MSettings::saveSettings,
            Qt::UniqueConnection);
    return true;
}

void MSettings::saveSettings()
{
    Utility::logStep(tag(), "ZCore::MSettings::saveSettings", QtInfoMsg);
    Z_ASSERT((_settings) != nullptr);
    // Without a live store nothing is stamped. Nothing is stamped either while the live profile is
    // an upgrade that could not be written back, so its old version keeps the upgrade running on
    // the next load.
    if (!_settings || !_stamp_version)
        return;
    _settings->beginGroup(GENERAL);
    _settings->setValue(APP_VER, appVersion().toString());
    _settings->endGroup();
}

ZSettings* MSettings::settings()
{
    // Opens the active class's current profile on demand. The result is null when useSettingsFile
    // refuses the path.
    if (!_settings)
        return useSettingsFile(_current_path);
    return _settings.get();
}

bool MSettings::copySettingsTo(ZSettings* target) const
{
    if (!_settings || !target)
        return false;
    _settings->cloneCurrentInto(target);
    return true;
}

void MSettings::slotAppChangingPreset()
{
    // Only while the active class is not EDeviceClasses(-1) is there a profile to save and drop
    // before the switch.
    if (AppConfigurator::instance().activeDeviceClass() != ZData::EDeviceClasses(-1))
        unloadSettings();
}

void MSettings::unloadSettings()
{
    logLine(QtInfoMsg, QStringLiteral(">> unloading current settings.."));
    // Guards against a second save and flush after the store is gone. slotAppPostChangedPreset
    // clears the flag once the next class is set up.
    if (_unloaded) {
        logLine(QtInfoMsg, QStringLiteral(">> unloadSettings skipped (already unloaded once)"));
        return;
    }
    Z_ASSERT((_settings) != nullptr);
    // Components write their values, and saveSettings writes app_ver, into the still-live store.
    // Only after that is the file written and the store dropped.
    emit signalSaveCurrentSettings();
    if (_settings) {
        _settings->setFileName(_current_path);
        _settings->flush();
        _settings->resetFileName();
        _settings.reset();
    }
    _unloaded = true;
}

void MSettings::slotAppPostChangedPreset()
{
    logLine(QtInfoMsg, QStringLiteral(">> init for the new module: ") + activeModule());
    // Paths come first because every later step uses them. The stamp flag is reset because it
    // described the previous class's profile.
    initModulePaths();
    _unloaded = false;
    _stamp_version = true;
    initModuleDirs();
    initModuleFiles();
    logLine(QtWarningMsg, QStringLiteral(">> trying to load current settings.."));
    loadSettings(_current_path);
}

void MSettings::initModulePaths()
{
    Utility::logStep(tag(), "ZCore::MSettings::initModulePaths", QtInfoMsg);
    // The folder is named after the class under the root, and default.yaml and current.yaml sit
    // inside it.
    _module_dir = FMT_PATH_2.arg(_profiles_root, activeModule());
    _default_path = FMT_FILE_PATH.arg(_module_dir, _default_name, _profile_ext);
    _current_path = FMT_FILE_PATH.arg(_module_dir, _current_name, _profile_ext);
}

void MSettings::initModuleDirs()
{
    Utility::logStep(tag(), "ZCore::MSettings::initModuleDirs", QtInfoMsg);
    // A failure is only logged; the writes of the default and current profiles into the folder
    // come next regardless.
    if (!Path::makeDir(_module_dir, QStringLiteral("PROFILES_DIR")))
        logLine(QtCriticalMsg,
                QStringLiteral(">> ") + qtTrId("wb_err_settings_cant_create_dirs").arg(_module_dir));
}

void MSettings::initModuleFiles()
{
    Utility::logStep(tag(), "ZCore::MSettings::initModuleFiles", QtInfoMsg);
    initModuleDefaultProfile();
}

void MSettings::initModuleDefaultProfile()
{
    Utility::logStep(tag(), "ZCore::MSettings::initModuleDefaultProfile", QtInfoMsg);
    // Any store still held is dropped. A temporary one on default.yaml collects every component's
    // defaults through signalGenerateDefaultSettings, is written and then dropped, leaving no live
    // store until the load that follows.
    _settings.reset();
    _settings = std::make_unique<ZSettings>();
    _settings->setFileName(_default_path);
    logLine(QtInfoMsg, QStringLiteral(">> generating default settings.."));
    _settings->beginGroup(GENERAL);
    _settings->setValue(APP_VER, appVersion().toString());
    _settings->setValue(APP_MODULE, activeModule());
    _settings->endGroup();
    emit signalGenerateDefaultSettings();
    _settings->flush(); // default.yaml
    _settings->resetFileName();
    _settings.reset();
}

void MSettings::loadSettings(const QString& path)
{
    // The suffix is lower-cased, so "YAML" passes as well as "yml".
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (!suffix.contains(_profile_ext) && !suffix.contains(QLatin1String("yml"))) {
        logLine(QtWarningMsg, QStringLiteral(">> given file has wrong extension: ") + path);
        return;
    }
    // Whatever path was given, a missing file makes the default the current profile.
    if (!Path::fileExists(path)) {
        logLine(QtWarningMsg, QStringLiteral(">> given file is missing: ") + path);
        copyCurrentFromDefault();
        return;
    }

    // Reported here, so that the one message can say where the unusable profile went.
    auto candidate = std::make_unique<ZSettings>(path, false);
    if (!candidate->loadError().isEmpty()) {
        const bool replaceable = reportUnusableProfile(path, candidate->loadError());
        candidate.reset();
        // With a live store (a load by hand) that store stays in use. Without one, the default
        // takes over only if the broken current profile could first be moved aside.
        if (!_settings && replaceable)
            copyCurrentFromDefault();
        return;
    }
    logLine(QtDebugMsg, QStringLiteral(">> checking app module of given settings file: ") + path);
    candidate->beginGroup(GENERAL);
    // A profile without app_module is accepted for any class. One naming another class is refused.
    const QString module = candidate->value(APP_MODULE).as<QString>(QString());
    if (!module.isEmpty() && module != activeModule()) {
        candidate.reset();
        refuseProfile(path, qtTrId("wb_err_load_settings_file_module_mismatch").arg(activeModule(), module));
        return;
    }
    candidate->endGroup();

    logLine(QtWarningMsg, QStringLiteral(">> trying to upgrade given settings file: ") + path);
    const AppConfigPreset* preset = AppConfigurator::instance().current();
    Abstract::ASSettingsUpgrader* upgrader = preset ? preset->su() : nullptr;
    // A false result, and also the lack of a preset or upgrader, ends in refuseProfile with empty
    // text: the file is moved aside or left unused, with no box shown.
    if (upgrader &&
        upgrader->upgradeSettings(candidate.get(), appVersion(), {appVersion(), activeModule()})) {
        // An upgraded profile that cannot be written back stays as it was on disk; its version
        // is then not stamped either, so the upgrade runs again next time.
        _stamp_version = candidate->flush();
        if (!_stamp_version)
            logLine(
                QtWarningMsg,
                QStringLiteral(">> upgraded settings cannot be written back, the file is kept as it was: ") +
                    path);
        candidate->resetFileName();
        candidate.reset();
        logLine(QtInfoMsg, QStringLiteral(">> loading settings from: ") + path);
        // For a file loaded by hand this copies it over current.yaml; current.yaml itself is
        // opened in place.
        setupCurrentSettings(path);
        logLine(QtInfoMsg, QStringLiteral(">> restoring current settings.."));
        emit signalRestoreCurrentSettings();
        return;
    }

    candidate.reset();
    refuseProfile(path, QString());
}

void MSettings::copyCurrentFromDefault()
{
    logLine(QtInfoMsg, QStringLiteral(">> copying current settings from default.."));
    // The default is copied over current.yaml and opened as the live store before components
    // restore from it.
    setupCurrentSettings(_default_path);
    logLine(QtInfoMsg, QStringLiteral(">> restoring current settings.."));
    emit signalRestoreCurrentSettings();
}

bool MSettings::setupCurrentSettings(const QString& path)
{
    if (!Path::fileExists(path)) {
        logLine(QtWarningMsg,
                QStringLiteral(">> given file cannot be used to setup current settings: ") + path);
        return false;
    }
    // The current profile needs no copy. Any other file is copied over it, and a failed copy
    // leaves no store set up.
    if (path != _current_path && !replaceWithCopy(path, _current_path)) {
        logLine(QtWarningMsg, QStringLiteral(">> given file cannot be copied as current settings: ") + path);
        return false;
    }
    useSettingsFile(_current_path);
    return true;
}

ZSettings* MSettings::useSettingsFile(const QString& path)
{
    // The previous store is dropped before the path check, so a refused path leaves no live store
    // at all and returns null.
    if (_settings) {
        _settings->resetFileName();
        _settings.reset();
    }
    if (path != _current_path && path != _default_path) {
        logLine(QtCriticalMsg,
                QStringLiteral(">> ") + qtTrId("wb_err_settings_custom_files_not_allowed").arg(path));
        return nullptr;
    }
    _settings = std::make_unique<ZSettings>(path);
    return _settings.get();
}

void MSettings::requestImmediateRestore()
{
    // With no store, current.yaml is opened first. Nothing is emitted when that fails.
    if (!_settings && !useSettingsFile(_current_path))
        return;
    logLine(QtInfoMsg, QStringLiteral(">> requestImmediateRestore() emitting signalRestoreCurrentSettings"));
    emit signalRestoreCurrentSettings();
}

void MSettings::requestImmediateSave()
{
    // Between an unload and the next class's setup, _current_path still names the old class's
    // file. Saving would reopen and write it.
    if (_unloaded) {
        logLine(QtInfoMsg, QStringLiteral(">> requestImmediateSave skipped (already unloaded)"));
        return;
    }
    if (!_settings && !useSettingsFile(_current_path))
        return;
    logLine(QtInfoMsg, QStringLiteral(">> requestImmediateSave() emitting signalSaveCurrentSettings"));
    emit signalSaveCurrentSettings();
    // Written after the components have put their values into the store.
    if (_settings)
        _settings->flush();
}

void MSettings::loadSettingsManually(const QString& path)
{
    // Exact comparison: the two profiles of the class are loaded only by the class switch itself.
    if (path == _current_path || path == _default_path) {
        showWarning(qtTrId("wb_err_settings_cant_load_manually") + path);
        return;
    }
    loadSettings(path);
}

bool MSettings::saveSettingsAs(const QString& path)
{
    // Compared without case, so a differently cased name of either profile in the same folder is
    // refused too.
    if (path.compare(_current_path, Qt::CaseInsensitive) == 0) {
        showWarning(qtTrId("wb_err_settings_cant_rewrite_current"));
        return false;
    }
    if (path.compare(_default_path, Qt::CaseInsensitive) == 0) {
        showWarning(qtTrId("wb_err_settings_cant_rewrite_default"));
        return false;
    }
    logLine(QtInfoMsg, QStringLiteral(">> saving user settings to: ") + path);
    emit signalSaveCurrentSettings();
    // The copy is taken from the file: unless the live store reached it, the copy would be the
    // profile as it was before, without the user's changes.
    if (_settings && !_settings->flush()) {
        logLine(QtWarningMsg,
                QStringLiteral(">> current settings cannot be written, nothing saved to: ") + path);
        return false;
    }
    // Copied from current.yaml, just written, so the saved file matches the live store.
    return replaceWithCopy(_current_path, path);
}

bool MSettings::reportUnusableProfile(const QString& path, const QString& error)
{
    QString text = qtTrId("wb_err_settings_parsing_failed").arg(error, path);
    bool replaceable = true;
    // Only the current profile is moved, and only when no store is live, as in the class-switch
    // load. A broken file loaded by hand stays in place and the result stays true.
    if (path == _current_path && !_settings)
        replaceable = moveCurrentAside(QStringLiteral("broken"), text);
    logLine(QtCriticalMsg, QStringLiteral(">> ") + text);
    return replaceable;
}

void MSettings::refuseProfile(const QString& path, QString text)
{
    // A load also runs inside a class change started by the instrument's start-up reply: the box opens
    // once that change is over.
    const auto warn = [this](const QString& shown) {
        // Empty text, as after an upgrader refusal, shows no box.
        if (!shown.isEmpty())
            DeferredBox::warning(tag() + QStringLiteral(" >> ") + shown);
    };
    // With a live store nothing is replaced: the refused file is only left unused.
    if (_settings) {
        warn(text);
        return;
    }
    bool replaceable = true;
    // A refused file other than current.yaml is not moved. The default then replaces current only
    // if the move succeeded.
    if (path == _current_path)
        replaceable = moveCurrentAside(QStringLiteral("refused"), text);
    warn(text);
    if (replaceable)
        copyCurrentFromDefault();
}

bool MSettings::moveCurrentAside(const QString& reason, QString& text) const
{
    // The default takes its place next: keep the user's file, byte for byte, beside it.
    const QString aside = asideName(_current_path, reason);
    // QFile::rename does not overwrite an existing file, which is why asideName picks an unused
    // name.
    const bool moved = QFile::rename(_current_path, aside);
    if (!text.isEmpty())
        text += QStringLiteral("\n");
    text += moved ? qtTrId("wb_err_settings_moved_aside").arg(aside)
                  : qtTrId("wb_err_settings_not_moved_aside").arg(_current_path);
    return moved;
}

QString MSettings::asideName(const QString& path, const QString& reason)
{
    const QString base =
        path + QStringLiteral(".") + reason + QStringLiteral("-") + UtilityModules::UI::dateTimeStamp();
    QString name = base;
    // If "current.yaml.broken-STAMP" is taken, the next names tried are "...-STAMP-1", then "-2".
    // The symlink test also counts a dangling link as taken, which exists() alone would miss.
    for (int n = 1; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = base + QStringLiteral("-") + QString::number(n);
    return name;
}

QString MSettings::activeModule() const
{
    // The class name is both the folder name and the app_module value that loadSettings compares.
    return EnumPrinter::toString(AppConfigurator::instance().activeDeviceClass());
}

void MSettings::logLine(QtMsgType type, const QString& text) const
{
    Utility::logLine(tag(), type, text);
}

void MSettings::showWarning(const QString& text) const
{
    // Refusals of the user's own load or save of a profile.
    Logger::showWarning(tag() + QStringLiteral(" >> ") + text, nullptr, EBoxTrigger::USER_ACTION);
}

} // namespace ZCore
