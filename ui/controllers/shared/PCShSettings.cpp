/*
 * Runs the settings page: language and theme choice, opening the data folder, and saving or
 * loading a preset file through two file dialogs built on first use. The settings manager's
 * signals drive three passes over the stored settings. Writing defaults fills the profile folders
 * and any missing mark colours. Saving writes the folders, theme and colours back, and restoring
 * reads the folders and theme from a copy and applies the theme. Restored folders are kept in
 * members, so a dialog built later opens there, and a save made before that still writes them. The
 * applied theme is tracked for the whole application, so choosing the same index twice does
 * nothing.
 */
#include "ui/controllers/shared/PCShSettings.h"

#include "core/common/DesktopOpener.h"
#include "core/common/EnumPrinter.h"
#include "core/common/Logger.h"
#include "core/common/Utility.h"
#include "core/common/ZAssert.h"
#include "core/common/modules/Path.h"
#include "core/managers/MLocalization.h"
#include "core/managers/MSettings.h"
#include "core/managers/stm/ESettingsGroups.h"
#include "core/managers/stm/ZSettings.h"
#include "ui/components/FileDialogs.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/MainWindowUi.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QPalette>
#include <QPushButton>

namespace Controller::Shared {

namespace {

namespace Path = ZCore::UtilityModules::Path;
using ZCore::ESettingsGroups;

// Keys of the General group; the two colour keys below belong to the Marks group.
const QString PROFILE_SAVE_PATH = QStringLiteral("profile_save_path");
const QString PROFILE_LOAD_PATH = QStringLiteral("profile_load_path");
const QString THEME_INDEX = QStringLiteral("theme_index");
const QString USE_SPLASH_SCREEN_DARK = QStringLiteral("use_splash_screen_dark");
const QString DEFAULT_OUTLINE_COLOR = QStringLiteral("default_outline_color");
const QString SELECTED_OUTLINE_COLOR = QStringLiteral("selected_outline_color");

// A mark colour key with the value written when the stored one is missing or not a scalar; key
// refers to one of the named strings above, which live for the whole run.
struct ColorKey {
    const QString& key;
    QString fallback;
};
const ColorKey COLOR_KEYS[] = {{DEFAULT_OUTLINE_COLOR, QStringLiteral("#919191")},
                               {SELECTED_OUTLINE_COLOR, QStringLiteral("#FF0000")}};

// The only theme indexes accepted; readThemeIndex and slotSelectedTheme reject any other.
constexpr int THEME_LIGHT = 0;
constexpr int THEME_DARK = 1;

const QString FUSION_STYLE = QStringLiteral("Fusion");

// Applied on top of the dark palette only; the light theme clears every style sheet.
const QString DARK_STYLE_SHEET = QStringLiteral(R"(
    QLineEdit {
        background-color: #2b2b2b;
        color: lightGray;
        border: 1px solid #555;
        selection-background-color: #8e2dc5;
        selection-color: black;
    }
    QLineEdit:focus {
        background-color: #333333;
        border: 1px solid #888;
    }
)");

// The theme applied last, for the whole run: -1 until the first one.
void useFusionStyle()
{
    // The style is compared by name, ignoring case, so an application already on Fusion keeps its
    // style object and is not polished again.
    if (QApplication::style()->objectName().compare(FUSION_STYLE, Qt::CaseInsensitive) != 0)
        QApplication::setStyle(FUSION_STYLE);
}

int& lastAppliedTheme()
{
    // A function-local static, shared by every instance of the page and written only by
    // slotSelectedTheme.
    static int theme = -1;
    return theme;
}

// The dark theme's palette uses one grey for the window, base and button roles, white text, and a
// purple highlight with black text over it.
QPalette darkPalette()
{
    const QColor grey(53, 53, 53);
    QPalette palette;
    palette.setColor(QPalette::Window, grey);
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Base, grey);
    palette.setColor(QPalette::AlternateBase, grey);
    palette.setColor(QPalette::ToolTipBase, Qt::white);
    palette.setColor(QPalette::ToolTipText, Qt::white);
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::Button, grey);
    palette.setColor(QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::BrightText, Qt::red);
    palette.setColor(QPalette::Highlight, QColor(142, 45, 197));
    palette.setColor(QPalette::HighlightedText, Qt::black);
    return palette;
}

QString groupName(ESettingsGroups group)
{
    return EnumPrinter::toString(group);
}

// The text of a scalar node; empty for anything else.
QString scalarText(const YAML::Node& node)
{
    // Only defined scalar nodes are read, and as<QString> gets an empty fallback, so a value that
    // cannot convert also reads as empty.
    return node.IsDefined() && node.IsScalar() ? node.as<QString>(QString()) : QString();
}

// Only the two known themes; an unreadable or unknown index is the light one.
int readThemeIndex(const YAML::Node& node)
{
    bool ok = false;
    const int index = scalarText(node).toInt(&ok);
    // For example "1" gives 1 and "2" gives 0, while an empty or missing node fails toInt and also
    // gives 0.
    return ok && (index == THEME_LIGHT || index == THEME_DARK) ? index : THEME_LIGHT;
}

} // namespace

PCShSettings::PCShSettings(MainWindow* parent, QWidget* target_page, const QString& page_header_tr_id)
    : APgController(parent, target_page, page_header_tr_id)
{
    // The tag prefixes every log line and warning this page writes through tag().
    _tag = QStringLiteral("PCShSettings");
}

PCShSettings::~PCShSettings()
{
    delete _save_dialog;
    delete _load_dialog;
}

void PCShSettings::initPage()
{
    ZCore::Utility::logStep(tag(), "Controller::Shared::PCShSettings::initPage");
    APgController::initPage();
    // The log button stays hidden, but slotOpenLogWindow still shows a log window when one is set.
    _ui->b_sh_profile_open_log->hide();
    const ZCore::MLocalization& localization = ZCore::MLocalization::instance();
    // Each translation file becomes one entry, shown by its language name and holding its path as
    // item data, which slotSelectedLanguage loads.
    for (const QString& path : localization.getTrFiles())
        _ui->comb_sh_settings_lang->addItem(QIcon(), localization.languageName(path), path);
    // No entry is selected until slotRetranslate picks the current language with signals blocked.
    _ui->comb_sh_settings_lang->setCurrentIndex(-1);
}

void PCShSettings::loadResources()
{
    ZCore::Utility::logStep(tag(), "Controller::Shared::PCShSettings::loadResources");
    // saveDialog and loadDialog build the dialogs again on demand, with the kept folder and
    // translated texts.
    delete _save_dialog;
    delete _load_dialog;
}

QFileDialog* PCShSettings::saveDialog()
{
    // Built once and then reused; the save dialog accepts any file name and uses the profile
    // extension.
    if (_save_dialog)
        return _save_dialog;
    _save_dialog = Ui::Components::FileDialogs::make(_parent, QFileDialog::AcceptSave, QFileDialog::AnyFile,
                                                     ZCore::MSettings::instance().getProfileExtension());
    // An empty folder means none was restored yet, so the dialog keeps its own starting directory.
    if (!_save_folder.isEmpty())
        _save_dialog->setDirectory(_save_folder);
    connect(_save_dialog, &QFileDialog::finished, this, &PCShSettings::slotProcessPresetSaveFile);
    // Texts and filters are set here because slotRetranslate reaches only dialogs that already
    // exist.
    retranslateDialogs();
    return _save_dialog;
}

QFileDialog* PCShSettings::loadDialog()
{
    if (_load_dialog)
        return _load_dialog;
    // The open dialog accepts only an existing file.
    _load_dialog =
        Ui::Components::FileDialogs::make(_parent, QFileDialog::AcceptOpen, QFileDialog::ExistingFile,
                                          ZCore::MSettings::instance().getProfileExtension());
    if (!_load_folder.isEmpty())
        _load_dialog->setDirectory(_load_folder);
    connect(_load_dialog, &QFileDialog::finished, this, &PCShSettings::slotProcessPresetLoadFile);
    retranslateDialogs();
    return _load_dialog;
}

void PCShSettings::unloadResources()
{
    ZCore::Utility::logStep(tag(), "Controller::Shared::PCShSettings::unloadResources");
    delete _save_dialog;
    delete _load_dialog;
}

bool PCShSettings::loadConnections()
{
    ZCore::Utility::logStep(tag(), "Controller::Shared::PCShSettings::loadConnections");
    ZCore::MSettings& settings = ZCore::MSettings::instance();
    // The settings manager's requests to write defaults, save and restore reach this page through
    // these three connections.
    _connections << connect(&settings, &ZCore::MSettings::signalGenerateDefaultSettings, this,
                            &PCShSettings::generateDefaultSettings);
    _connections << connect(&settings, &ZCore::MSettings::signalSaveCurrentSettings, this,
                            &PCShSettings::saveSettings);
    _connections << connect(&settings, &ZCore::MSettings::signalRestoreCurrentSettings, this,
                            &PCShSettings::restoreSettings);
    return APgController::loadConnections();
}

bool PCShSettings::unloadConnections()
{
    ZCore::Utility::logStep(tag(), "Controller::Shared::PCShSettings::unloadConnections");
    return APgController::unloadConnections();
}

bool PCShSettings::loadUIConnections()
{
    ZCore::Utility::logStep(tag(), "Controller::Shared::PCShSettings::loadUIConnections");
    // Widget connections go to _ui_connections, apart from the settings manager's connections.
    _ui_connections << connect(_ui->comb_sh_settings_lang,
                               QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                               &PCShSettings::slotSelectedLanguage);
    _ui_connections << connect(_ui->b_sh_open_appdata, &QPushButton::released, this,
                               &PCShSettings::slotOpenAppDataFolder);
    _ui_connections << connect(_ui->b_sh_profile_open_log, &QPushButton::released, this,
                               &PCShSettings::slotOpenLogWindow);
    _ui_connections << connect(_ui->b_sh_profile_save_file, &QPushButton::released, this,
                               &PCShSettings::slotPresetSaveFile);
    _ui_connections << connect(_ui->b_sh_profile_load_file, &QPushButton::released, this,
                               &PCShSettings::slotPresetLoadFile);
    _ui_connections << connect(_ui->comb_sh_settings_theme,
                               QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                               &PCShSettings::slotSelectedTheme);
    return APgController::loadUIConnections();
}

bool PCShSettings::unloadUIConnections()
{
    ZCore::Utility::logStep(tag(), "Controller::Shared::PCShSettings::unloadUIConnections");
    return APgController::unloadUIConnections();
}

void PCShSettings::slotRetranslate()
{
    APgController::slotRetranslate();
    retranslateDialogs();

    const ZCore::MLocalization& localization = ZCore::MLocalization::instance();
    QComboBox* languages = _ui->comb_sh_settings_lang;
    // Signals are blocked while the combo box follows the loaded language, so slotSelectedLanguage
    // does not load the file again; the earlier blocking state is put back afterwards.
    const bool was_blocked = languages->blockSignals(true);
    languages->setCurrentText(localization.languageName(localization.currentTrFile()));
    languages->blockSignals(was_blocked);
}

void PCShSettings::retranslateDialogs()
{
    // The catalogue text is a Qt filter list split on two semicolons, with empty entries dropped.
    // With "A;;B" the preset filter is B, and with "A" it is A. An empty text gives an empty
    // filter, and the dialogs' filters are then left as they are.
    const QString filters_text = qtTrId("wb_pgsettings_preset_file_filters");
    const QStringList filters = filters_text.split(QStringLiteral(";;"), Qt::SkipEmptyParts);
    // The preset filter is the second entry; a catalogue with a single entry offers that one.
    const QString preset_filter = filters.size() > 1 ? filters.at(1) : filters.value(0);
    if (_save_dialog) {
        _save_dialog->setWindowTitle(qtTrId("wb_pgsettings_save_dialog_title"));
        // The save dialog offers only the preset filter, while the load dialog offers the whole
        // list with the preset one selected.
        if (!preset_filter.isEmpty()) {
            _save_dialog->setNameFilter(preset_filter);
            _save_dialog->selectNameFilter(preset_filter);
        }
    }
    if (_load_dialog) {
        _load_dialog->setWindowTitle(qtTrId("wb_pgsettings_load_dialog_title"));
        _load_dialog->setNameFilter(filters_text);
        if (!preset_filter.isEmpty())
            _load_dialog->selectNameFilter(preset_filter);
    }
}

void PCShSettings::slotSelectedLanguage(int index)
{
    // A negative index, as from the cleared selection, is asserted against and then ignored.
    Z_ASSERT(index >= 0);
    if (index < 0)
        return;
    ZCore::MLocalization::instance().loadLanguage(_ui->comb_sh_settings_lang->itemData(index).toString());
}

void PCShSettings::slotOpenAppDataFolder()
{
    // The application's data folder is handed to the desktop; if opening fails, the user sees a
    // warning with the folder path.
    const QString folder = Path::dataDir(QString());
    if (ZCore::DesktopOpener::openLocalPath(folder))
        return;
    ZCore::Logger::showWarning(tag() + QStringLiteral(" >> ") +
                                   qtTrId("wb_err_cant_request_os_open_appdata_folder") + folder,
                               _parent, ZCore::EBoxTrigger::USER_ACTION);
}

void PCShSettings::slotOpenLogWindow()
{
    if (_log_window)
        _log_window->show();
}

void PCShSettings::slotPresetSaveFile()
{
    saveDialog()->open();
}

void PCShSettings::slotProcessPresetSaveFile(int dialog_result)
{
    // When acceptedFile yields no file, nothing is saved and no warning is shown.
    const std::optional<QString> accepted =
        Ui::Components::FileDialogs::acceptedFile(_save_dialog, dialog_result, tag(), QStringLiteral("save"));
    if (!accepted)
        return;
    const QString& file = *accepted;
    if (ZCore::MSettings::instance().saveSettingsAs(file)) {
        // Only a successful save makes the dialog start at this file next time; a failed save
        // warns with the file name instead.
        Ui::Components::FileDialogs::showFileNextTime(_save_dialog, file);
        return;
    }
    ZCore::Logger::showWarning(tag() + QStringLiteral(" >> ") +
                                   qtTrId("wb_pgsettings_cant_save_preset").arg(file),
                               _parent, ZCore::EBoxTrigger::USER_ACTION);
}

void PCShSettings::slotPresetLoadFile()
{
    loadDialog()->open();
}

void PCShSettings::slotProcessPresetLoadFile(int dialog_result)
{
    const std::optional<QString> accepted =
        Ui::Components::FileDialogs::acceptedFile(_load_dialog, dialog_result, tag(), QStringLiteral("load"));
    if (!accepted)
        return;
    const QString& file = *accepted;
    // loadSettingsManually returns nothing checked here, so the dialog remembers the chosen file
    // after every accepted load.
    ZCore::MSettings::instance().loadSettingsManually(file);
    Ui::Components::FileDialogs::showFileNextTime(_load_dialog, file);
}

void PCShSettings::slotSelectedTheme(int index)
{
    int& last_theme = lastAppliedTheme();
    // restoreSettings calls this directly after setting the combo box with signals blocked, so a
    // theme is applied once and a repeat is skipped here.
    if (index == last_theme)
        return;
    if (index != THEME_LIGHT && index != THEME_DARK) {
        logLine(QtWarningMsg, QStringLiteral(">> unknown theme index ignored: %1").arg(index));
        return;
    }
    // Only a known index is recorded; an unknown one returned above and left the last theme in
    // place.
    last_theme = index;
    // Every change of style or style sheet polishes every widget of the application again, which costs
    // the most at start-up, when the first language load applies the theme: the sheet is dropped first,
    // and the style is replaced only when it is not Fusion already.
    if (index == THEME_LIGHT) {
        // A default-constructed QPalette undoes the dark palette.
        QApplication::setPalette(QPalette());
        qApp->setStyleSheet(QString());
        useFusionStyle();
    } else {
        qApp->setStyleSheet(QString());
        useFusionStyle();
        QApplication::setPalette(darkPalette());
        // The dark sheet goes on last, after the palette, and styles only line edits.
        qApp->setStyleSheet(DARK_STYLE_SHEET);
    }
    // Emitted only for an applied change, never for a repeated or unknown index.
    emit signalThemeChanged(index);
}

void PCShSettings::generateDefaultSettings()
{
    ZCore::Utility::logStep(tag(), "Controller::Shared::PCShSettings::generateDefaultSettings", QtInfoMsg);
    ZCore::MSettings& manager = ZCore::MSettings::instance();
    ZCore::ZSettings* settings = manager.settings();
    // Without a settings store nothing is written and a critical line is logged.
    if (!settings) {
        logLine(QtCriticalMsg, QStringLiteral(">> ") + qtTrId("wb_err_cant_write_default_settings"));
        return;
    }
    settings->beginGroup(groupName(ESettingsGroups::General));
    // Both folders are reset to the profiles folder whenever defaults are written, while colours
    // are written only when absent, so the user's mark colours stay.
    settings->setValue(PROFILE_SAVE_PATH, manager.getProfilesDir());
    settings->setValue(PROFILE_LOAD_PATH, manager.getProfilesDir());
    settings->endGroup();
    settings->beginGroup(groupName(ESettingsGroups::Marks));
    for (const ColorKey& colour : COLOR_KEYS)
        if (!settings->contains(colour.key))
            settings->setValue(colour.key, colour.fallback);
    settings->endGroup();
}

void PCShSettings::saveSettings()
{
    ZCore::Utility::logStep(tag(), "Controller::Shared::PCShSettings::saveSettings", QtInfoMsg);
    ZCore::ZSettings* settings = ZCore::MSettings::instance().settings();
    if (!settings) {
        logLine(QtCriticalMsg, QStringLiteral(">> ") + qtTrId("wb_err_cant_write_settings"));
        return;
    }
    // The combo box index is stored as the theme, and the same value goes to the splash screen
    // key, so index 1 (dark) also selects the dark splash screen.
    const int theme = _ui->comb_sh_settings_theme->currentIndex();
    settings->beginGroup(groupName(ESettingsGroups::General));
    // A dialog not built yet still stands in the restored folder.
    settings->setValue(PROFILE_SAVE_PATH,
                       (_save_dialog ? _save_dialog->directory() : QDir(_save_folder)).canonicalPath());
    // canonicalPath returns an empty string for a folder that no longer exists, so such a folder
    // is stored as empty.
    settings->setValue(PROFILE_LOAD_PATH,
                       (_load_dialog ? _load_dialog->directory() : QDir(_load_folder)).canonicalPath());
    settings->setValue(THEME_INDEX, theme);
    settings->setValue(USE_SPLASH_SCREEN_DARK, theme);
    settings->endGroup();
    settings->beginGroup(groupName(ESettingsGroups::Marks));
    for (const ColorKey& colour : COLOR_KEYS) {
        // A stored scalar colour is kept as its text, and a missing or non-scalar entry is
        // replaced by the fallback, so both keys exist after every save that reaches this point.
        const YAML::Node stored = settings->value(colour.key);
        settings->setValue(colour.key,
                           stored.IsDefined() && stored.IsScalar() ? scalarText(stored) : colour.fallback);
    }
    settings->endGroup();
}

void PCShSettings::restoreSettings()
{
    ZCore::Utility::logStep(tag(), "Controller::Shared::PCShSettings::restoreSettings", QtInfoMsg);
    ZCore::MSettings& manager = ZCore::MSettings::instance();
    ZCore::ZSettings copy;
    // If the copy fails, a warning is logged and neither the folders nor the theme change.
    if (!manager.copySettingsTo(&copy)) {
        logLine(QtWarningMsg, QStringLiteral(">> no settings loaded"));
        return;
    }
    copy.beginGroup(groupName(ESettingsGroups::General));
    using Ui::Components::FileDialogs;
    // restoreFolder gets the dialog, which may not exist yet, and the profiles folder as a
    // fallback; the folder it returns is kept for dialogs built later.
    _save_folder =
        FileDialogs::restoreFolder(_save_dialog, copy, PROFILE_SAVE_PATH, manager.getProfilesDir(), tag());
    _load_folder =
        FileDialogs::restoreFolder(_load_dialog, copy, PROFILE_LOAD_PATH, manager.getProfilesDir(), tag());
    // readThemeIndex turns a missing or unknown value into the light theme.
    const int theme = readThemeIndex(copy.value(THEME_INDEX));
    copy.endGroup();

    QComboBox* themes = _ui->comb_sh_settings_theme;
    // Signals are blocked so the combo box does not call slotSelectedTheme itself; the direct call
    // below applies the theme even when the box's index did not change.
    const bool was_blocked = themes->blockSignals(true);
    themes->setCurrentIndex(theme);
    themes->blockSignals(was_blocked);
    slotSelectedTheme(theme);
}

void PCShSettings::logLine(QtMsgType type, const QString& text) const
{
    // Each line carries the page tag.
    ZCore::Utility::logLine(tag(), type, text);
}

} // namespace Controller::Shared
