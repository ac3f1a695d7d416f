// The settings page on the real main window and settings manager: theme choice and restore, profile
// save and load through the page's own dialogs, language choice and the application data folder.
#include "core/common/DesktopOpener.h"
#include "core/common/modules/UI.h"
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MLocalization.h"
#include "core/managers/MSettings.h"
#include "core/managers/stm/ZSettings.h"
#include "ui/controllers/shared/PCShSettings.h"

#include "support/LogCapture.h"
#include "support/RecordingBoxPresenter.h"
#include "support/UIHarness.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

using Controller::Shared::PCShSettings;
using UI::UIConfig::PgControllersRepo;
using ZCore::MSettings;
using ZCore::ZSettings;
using ZData::EDeviceClasses;

namespace {

// The exact style sheet the dark theme must install; isDark() and themeChoice compare
// qApp->styleSheet() with it character for character, so whitespace on either side matters.
const QString DARK_SHEET = QStringLiteral("\n"
                                          "    QLineEdit {\n"
                                          "        background-color: #2b2b2b;\n"
                                          "        color: lightGray;\n"
                                          "        border: 1px solid #555;\n"
                                          "        selection-background-color: #8e2dc5;\n"
                                          "        selection-color: black;\n"
                                          "    }\n"
                                          "    QLineEdit:focus {\n"
                                          "        background-color: #333333;\n"
                                          "        border: 1px solid #888;\n"
                                          "    }\n");

// Callers complete the message with arg() for the settings key and by appending the folder used
// instead, as deletedLoadFolderFallsBack does with "profile_load_path" and profilesDir().
const QString FALLBACK_WARNING =
    QStringLiteral("PCShSettings >> dir for %1 cannot be accessed. Falling back to default path: ");

// Finds a main-window widget by its object name and gives null when none matches, so helpers such
// as button() dereference null if a widget is renamed.
template <typename T> T* child(const QWidget& window, const char* name)
{
    return window.findChild<T*>(QLatin1String(name));
}

// Creates or truncates the file and reports success only when it opened and every byte was
// written; a short write counts as failure.
bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// "<missing>" for a key that is not there, "<not text>" for one that is not a scalar.
QString storedText(const QString& path, const QString& group, const QString& key)
{
    ZSettings settings(path);
    settings.resetFileName();
    settings.beginGroup(group);
    // The profile file on disk is read by a separate ZSettings object rather than the live one, so
    // what is checked is what was actually written.
    const YAML::Node node = settings.value(key);
    // An absent or null key gives "<missing>". A scalar gives its text, with an empty string if
    // conversion fails. A map or sequence gives "<not text>". For example, after setLive(...,
    // "<map>") the key holds {r: 1}, which reads back as "<not text>".
    if (!node.IsDefined() || node.IsNull())
        return QStringLiteral("<missing>");
    return node.IsScalar() ? node.as<QString>(QString()) : QStringLiteral("<not text>");
}

QString canonical(const QString& path)
{
    // canonicalPath resolves links and ".." so that differently spelled paths compare equal; it
    // gives an empty string for a path that does not exist, so folders are created before they are
    // compared.
    return QDir(path).canonicalPath();
}

// Writes into the live profile's group: "<missing>" removes the key, "<map>" stores a mapping under it,
// anything else is stored as text.
void setLive(const QString& group, const QString& key, const QString& value)
{
    ZSettings* live = MSettings::instance().settings();
    // On failure, QVERIFY records the failure and returns from setLive only, so the calling test
    // function goes on running.
    QVERIFY(live);
    live->beginGroup(group);
    // The key is removed first, so a scalar replaced by a map (or the reverse) leaves no stale
    // value, and "<missing>" ends with the key absent.
    live->remove(key);
    if (value == QLatin1String("<map>")) {
        live->beginGroup(key);
        // Any non-scalar is enough here; the one entry r: 1 makes the key a mapping.
        live->setValue(QStringLiteral("r"), 1);
        live->endGroup();
    } else if (value != QLatin1String("<missing>")) {
        live->setValue(key, value);
    }
    // Closes the outer group so later reads and writes on the live settings start from the root
    // again.
    live->endGroup();
}

} // namespace

// Every test function shares one main window and one settings page, built once in initTestCase.
// The functions run in declaration order and several rely on state that earlier ones leave behind,
// such as the first restore. init resets the recorded side effects before each function, and
// cleanup returns to the light theme and English after it.
class TestPCShSettings : public QObject {
    Q_OBJECT

private:
    // Holds the data folder and every file the user picks; it is deleted together with its
    // contents when the test object is destroyed.
    QTemporaryDir _dir;
    // Owns the page widgets that child() and openDialog() search by name.
    std::unique_ptr<MainWindow> _window;
    // Not owned; it points to the PCShSettings found among the shared controllers.
    PCShSettings* _page = nullptr;
    // Records message boxes instead of showing them. It is cleared in init, so count() reflects
    // only the current function.
    RecordingBoxPresenter* _boxes = nullptr;
    // Every URL the page asked the desktop to open, in request order.
    QList<QUrl> _desktop_requests;
    // Returned by the installed handler. true stands for the OS accepting the request; false
    // drives the page's warning box in appDataFolderOpenedOnce.
    bool _desktop_answer = true;
    // The bare Fusion palette, captured before the style sheet is loaded; the light theme must
    // restore exactly this.
    QPalette _light_palette;

    QComboBox* themes() const { return child<QComboBox>(*_window, "comb_sh_settings_theme"); }
    QComboBox* languages() const { return child<QComboBox>(*_window, "comb_sh_settings_lang"); }
    QPushButton* button(const char* name) const { return child<QPushButton>(*_window, name); }
    QString userPath(const QString& name) const { return _dir.filePath(name); }
    static QString profilesDir() { return MSettings::instance().getProfilesDir(); }
    // Follows the active profiles folder, which changes with a preset switch;
    // languageFollowsPresetChange therefore captures it before switching away.
    static QString currentProfile() { return profilesDir() + QStringLiteral("/current.yaml"); }

    // The page's dialog that the button opened.
    QFileDialog* openDialog(const char* button_name, QFileDialog::AcceptMode mode) const
    {
        // A click may build the dialog on first use, so the dialog is searched for only after it.
        button(button_name)->click();
        // Every visible dialog with the wanted accept mode is considered. The result is null both
        // when none is shown and when several are, so a single QVERIFY(dialog) catches either
        // case. cleanup rejects leftovers so that earlier dialogs do not count.
        const QList<QFileDialog*> dialogs = _window->findChildren<QFileDialog*>();
        QFileDialog* shown = nullptr;
        for (QFileDialog* dialog : dialogs) {
            if (dialog->isVisible() && dialog->acceptMode() == mode) {
                if (shown)
                    return nullptr; // not exactly one
                shown = dialog;
            }
        }
        return shown;
    }

    // The user picks the entry of the combo box; picking the shown one again re-announces it, as the
    // main window does after a retranslation.
    static void choose(QComboBox* combo, int index)
    {
        // QComboBox emits currentIndexChanged only when the index actually changes. Emitting it by
        // hand makes a repeated pick reach the page too; the "dark chosen again" row then expects
        // the page itself to announce the theme only once.
        if (combo->currentIndex() == index)
            emit combo->currentIndexChanged(index);
        else
            combo->setCurrentIndex(index);
    }

    static void switchPreset(EDeviceClasses device_class)
    {
        // Loads the device class's preset. Later functions rely on this rebuilding the page's
        // dialogs and restoring the class's own profile.
        ZCore::AppConfigurator::instance().loadPreset(device_class);
    }

    void toLightTheme()
    {
        // Signals are blocked while the combo moves to 0, so the page's slot does not react to the
        // combo change; the previous blocked state is restored rather than forcing an unblock.
        const bool was_blocked = themes()->blockSignals(true);
        themes()->setCurrentIndex(0);
        themes()->blockSignals(was_blocked);
        // The slot is called directly, so the light theme is applied even when the combo was
        // already at 0 and no change signal would fire.
        _page->slotSelectedTheme(0);
    }

    static bool isDark()
    {
        const QPalette palette = QApplication::palette();
        // Both the dark window colour and the exact dark sheet are required; either one alone does
        // not count as dark.
        return palette.color(QPalette::Window) == QColor(53, 53, 53) && qApp->styleSheet() == DARK_SHEET;
    }

private slots:
    void initTestCase()
    {
        // Creating the temporary folder can fail, and every path below depends on it.
        QVERIFY(_dir.isValid());
        // Installed before the window exists, so boxes shown while it is built are recorded too.
        _boxes = RecordingBoxPresenter::install();
        // The handler captures this, so it is reset in cleanupTestCase before the object goes
        // away.
        ZCore::DesktopOpener::setHandler([this](const QUrl& url) {
            _desktop_requests << url;
            return _desktop_answer;
        });
        // As at start-up: the Fusion style with the application's style sheet.
        QApplication::setStyle(QStringLiteral("Fusion"));
        // Captured between setting the style and loading the sheet, so it is the bare Fusion
        // palette.
        _light_palette = QApplication::palette();
        ZCore::UtilityModules::UI::loadStyleSheet(QStringLiteral(":/styles/default.qss"));
        // A non-empty sheet at start-up means that a later empty sheet proves the light theme
        // removed it.
        QVERIFY(!qApp->styleSheet().isEmpty());

        // Points the manager at a folder inside the temporary directory before init(), so the
        // profiles written during the run land there.
        MSettings::instance().setDataDir(_dir.filePath(QStringLiteral("data")));
        QVERIFY(MSettings::instance().init());
        QVERIFY(ZCore::MLocalization::instance().init());
        // Filling the shared list inside the build callback makes the shared controllers exist
        // while the window is assembled.
        _window = UIHarness::build([](MainWindow&) { PgControllersRepo::instance().populateSharedList(); });
        for (Controller::Abstract::APgController* controller :
             PgControllersRepo::instance().getSharedControllers())
            if (auto* settings = qobject_cast<PCShSettings*>(controller))
                _page = settings;
        QVERIFY(_page);
    }

    void cleanupTestCase() { ZCore::DesktopOpener::setHandler({}); }

    void init()
    {
        // Resets only what the previous function recorded; the window, page and theme carry over.
        _boxes->clear();
        _desktop_requests.clear();
        _desktop_answer = true;
    }

    // Leaves the light theme, the English language and no open dialog.
    void cleanup()
    {
        // Open dialogs are rejected so that the next openDialog sees only the one it opens; each
        // rejection also logs its "wasn't accepted" line.
        for (QFileDialog* dialog : _window->findChildren<QFileDialog*>())
            if (dialog->isVisible())
                dialog->reject();
        // toLightTheme applies light even if the combo already shows it, and the next line checks
        // that the sheet is gone.
        toLightTheme();
        QCOMPARE(qApp->styleSheet(), QString());
        const QString english = ZCore::MLocalization::instance().trFilePath(QStringLiteral("en"));
        // English is loaded only when another language is active, so cleanup adds no language
        // reload after functions that stayed in English.
        if (ZCore::MLocalization::instance().currentTrFile() != english)
            ZCore::MLocalization::instance().loadLanguage(english);
    }

    // Runs first: nothing has chosen a theme yet.
    void firstRestoreAppliesLightTheme()
    {
        // loadDefault triggers the first restore. It must emit exactly one theme signal, carrying
        // index 0, and leave neither a sheet nor a changed palette behind.
        QSignalSpy changed(_page, &PCShSettings::signalThemeChanged);
        UIHarness::loadDefault();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toInt(), 0);
        QCOMPARE(qApp->styleSheet(), QString());
        QCOMPARE(QApplication::palette(), _light_palette);
        QCOMPARE(themes()->currentIndex(), 0);
    }

    void defaultsWrittenIntoDefaultProfile()
    {
        // default.yaml sits in the same profiles folder as current.yaml.
        const QString path = profilesDir() + QStringLiteral("/default.yaml");
        QCOMPARE(storedText(path, "General", "profile_save_path"), profilesDir());
        QCOMPARE(storedText(path, "General", "profile_load_path"), profilesDir());
        QCOMPARE(storedText(path, "Marks", "default_outline_color"), QStringLiteral("#919191"));
        QCOMPARE(storedText(path, "Marks", "selected_outline_color"), QStringLiteral("#FF0000"));
        // Only the saved profile holds the theme.
        QCOMPARE(storedText(path, "General", "theme_index"), QStringLiteral("<missing>"));
    }

    void themeChoice_data()
    {
        // choices are the indices picked in turn. announced are the values signalThemeChanged must
        // carry, in order. dark is the theme expected at the end.
        QTest::addColumn<QList<int>>("choices");
        QTest::addColumn<QList<int>>("announced");
        QTest::addColumn<bool>("dark");
        QTest::newRow("dark") << QList<int>{1} << QList<int>{1} << true;
        QTest::newRow("dark chosen again") << QList<int>{1, 1} << QList<int>{1} << true;
        // cleanup has already applied light, so picking it again announces nothing.
        QTest::newRow("light in use") << QList<int>{0} << QList<int>{} << false;
        QTest::newRow("dark, then light") << QList<int>{1, 0} << QList<int>{1, 0} << false;
    }

    void themeChoice()
    {
        QFETCH(QList<int>, choices);
        QFETCH(QList<int>, announced);
        QFETCH(bool, dark);
        QSignalSpy changed(_page, &PCShSettings::signalThemeChanged);
        for (int index : choices)
            choose(themes(), index);
        QList<int> seen;
        for (const QList<QVariant>& arguments : changed)
            seen << arguments.at(0).toInt();
        QCOMPARE(seen, announced);

        const QPalette palette = QApplication::palette();
        if (dark) {
            QCOMPARE(qApp->styleSheet(), DARK_SHEET);
            // The dark palette must be set in all three colour groups, so each group is checked
            // with the same colours.
            for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
                QCOMPARE(palette.color(group, QPalette::Window), QColor(53, 53, 53));
                QCOMPARE(palette.color(group, QPalette::WindowText), QColor(Qt::white));
                QCOMPARE(palette.color(group, QPalette::Base), QColor(53, 53, 53));
                QCOMPARE(palette.color(group, QPalette::AlternateBase), QColor(53, 53, 53));
                QCOMPARE(palette.color(group, QPalette::ToolTipBase), QColor(Qt::white));
                QCOMPARE(palette.color(group, QPalette::ToolTipText), QColor(Qt::white));
                QCOMPARE(palette.color(group, QPalette::Text), QColor(Qt::white));
                QCOMPARE(palette.color(group, QPalette::Button), QColor(53, 53, 53));
                QCOMPARE(palette.color(group, QPalette::ButtonText), QColor(Qt::white));
                QCOMPARE(palette.color(group, QPalette::BrightText), QColor(Qt::red));
                QCOMPARE(palette.color(group, QPalette::Highlight), QColor(142, 45, 197));
                QCOMPARE(palette.color(group, QPalette::HighlightedText), QColor(Qt::black));
            }
        } else {
            QCOMPARE(qApp->styleSheet(), QString());
            QCOMPARE(palette, _light_palette);
        }
        // After the light theme the application style is Fusion again.
        if (!dark)
            QCOMPARE(QApplication::style()->objectName(), QStringLiteral("fusion"));
    }

    // A theme ends on the Fusion style and its palette whatever style was set before it.
    void themeReplacesAnotherStyle_data()
    {
        QTest::addColumn<int>("theme");
        QTest::newRow("light") << 0;
        QTest::newRow("dark") << 1;
    }

    void themeReplacesAnotherStyle()
    {
        QFETCH(int, theme);
        // The other theme first, so that the chosen one is applied anew.
        choose(themes(), 1 - theme);
        // Another style set by hand, which the chosen theme must replace.
        QApplication::setStyle(QStringLiteral("Windows"));
        choose(themes(), theme);
        QCOMPARE(isDark(), theme == 1);
        if (theme == 0)
            QCOMPARE(QApplication::palette(), _light_palette);
        // Under the dark sheet the style in use is the sheet's; dropping the sheet shows its base.
        qApp->setStyleSheet(QString());
        QCOMPARE(QApplication::style()->objectName(), QStringLiteral("fusion"));
    }

    void unknownThemeChangesNothing()
    {
        // Dark is applied first, so an accidental fallback to light would be seen by isDark().
        choose(themes(), 1);
        QSignalSpy changed(_page, &PCShSettings::signalThemeChanged);
        // An index past the end and a negative one must both be ignored, with no signal and no
        // theme change.
        _page->slotSelectedTheme(7);
        _page->slotSelectedTheme(-1);
        QCOMPARE(changed.count(), 0);
        QVERIFY(isDark());
    }

    void restoredTheme_data()
    {
        // before is the opposite of the expected result, so the restore visibly changes the theme.
        // Every invalid stored value ("1x", "7", "-1", a map or nothing) falls back to light,
        // index 0.
        QTest::addColumn<int>("before");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("restored");
        QTest::newRow("dark") << 0 << "1" << 1;
        QTest::newRow("light") << 1 << "0" << 0;
        QTest::newRow("not a number") << 1 << "1x" << 0;
        QTest::newRow("unknown theme") << 1 << "7" << 0;
        QTest::newRow("negative") << 1 << "-1" << 0;
        QTest::newRow("not a scalar") << 1 << "<map>" << 0;
        QTest::newRow("missing") << 1 << "<missing>" << 0;
    }

    void restoredTheme()
    {
        QFETCH(int, before);
        QFETCH(QString, stored);
        QFETCH(int, restored);
        choose(themes(), before);
        setLive("General", "theme_index", stored);
        QSignalSpy changed(_page, &PCShSettings::signalThemeChanged);
        // Restores at once from the live settings; exactly one theme signal is expected even when
        // the stored value is invalid.
        MSettings::instance().requestImmediateRestore();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toInt(), restored);
        QCOMPARE(themes()->currentIndex(), restored);
        QCOMPARE(isDark(), restored == 1);
    }

    void savedThroughDialog()
    {
        // Dark is chosen first, so the saved file must carry theme_index 1 and
        // use_splash_screen_dark 1.
        choose(themes(), 1);
        QFileDialog* dialog = openDialog("b_sh_profile_save_file", QFileDialog::AcceptSave);
        QVERIFY(dialog);
        QCOMPARE(dialog->nameFilters(), QStringList{"Preset file (*.yaml)"});
        const QString path = userPath("saved/mine.yaml");
        // The target folder must exist before the dialog is pointed into it.
        QVERIFY(QDir().mkpath(userPath("saved")));
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept(); // QFileDialog keeps its override protected
        QVERIFY(QFile::exists(path));
        QCOMPARE(storedText(path, "General", "theme_index"), QStringLiteral("1"));
        QCOMPARE(storedText(path, "General", "use_splash_screen_dark"), QStringLiteral("1"));
        QCOMPARE(storedText(path, "Marks", "default_outline_color"), QStringLiteral("#919191"));
        QCOMPARE(storedText(path, "Marks", "selected_outline_color"), QStringLiteral("#FF0000"));
        // A successful save shows no message box.
        QCOMPARE(_boxes->count(), 0);
        // The next save opens where this one went, with the file selected.
        QCOMPARE(canonical(dialog->directory().path()), canonical(userPath("saved")));
        QCOMPARE(dialog->selectedFiles().value(0),
                 canonical(userPath("saved")) + QStringLiteral("/mine.yaml"));
        // The current profile records the folder of the save as the next save path.
        QCOMPARE(storedText(currentProfile(), "General", "profile_save_path"), canonical(userPath("saved")));
    }

    void outlineColoursSaved_data()
    {
        // A custom colour is saved as it is; a missing or non-text stored colour is saved as
        // #919191.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("saved");
        QTest::newRow("custom") << "#123456"
                                << "#123456";
        QTest::newRow("missing") << "<missing>"
                                 << "#919191";
        QTest::newRow("not a scalar") << "<map>"
                                      << "#919191";
    }

    void outlineColoursSaved()
    {
        QFETCH(QString, stored);
        QFETCH(QString, saved);
        setLive("Marks", "default_outline_color", stored);
        QFileDialog* dialog = openDialog("b_sh_profile_save_file", QFileDialog::AcceptSave);
        QVERIFY(dialog);
        // Each data row writes its own file, named after its data tag, so rows do not overwrite
        // one another.
        const QString path = userPath(QStringLiteral("colours-%1.yaml").arg(QTest::currentDataTag()));
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept(); // QFileDialog keeps its override protected
        QCOMPARE(storedText(path, "Marks", "default_outline_color"), saved);
        // The live profile is corrected as well, not only the file that was written.
        QCOMPARE(storedText(currentProfile(), "Marks", "default_outline_color"), saved);
    }

    void savingOntoCurrentProfileRefused()
    {
        // Snapshot of the current profile before the attempt; it is only checked for being
        // non-empty.
        const QByteArray before = [] {
            QFile file(currentProfile());
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        QFileDialog* dialog = openDialog("b_sh_profile_save_file", QFileDialog::AcceptSave);
        QVERIFY(dialog);
        dialog->selectFile(currentProfile());
        // The user has confirmed the overwrite.
        static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
        // Two boxes in order: first the refusal, then the warning that the save failed.
        QCOMPARE(_boxes->count(), 2);
        QCOMPARE(_boxes->records().at(0).box.text,
                 QStringLiteral("you were trying to rewrite 'current' preset, which is forbidden.\n"
                                "Please, try again and choose different name of the file."));
        QCOMPARE(_boxes->records().at(1).box.text,
                 QStringLiteral("preset cannot be saved to: %1.\nPlease, check target location")
                     .arg(currentProfile()));
        QCOMPARE(_boxes->records().at(1).box.icon, QMessageBox::Warning);
        QVERIFY(!before.isEmpty());
    }

    void cancelledDialogOnlyLogs_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("line");
        // Each row gives the button to click, the dialog's accept mode and the single log line
        // expected when that dialog is cancelled.
        QTest::newRow("save") << "b_sh_profile_save_file" << int(QFileDialog::AcceptSave)
                              << "PCShSettings >> save dialog wasn't accepted";
        QTest::newRow("load") << "b_sh_profile_load_file" << int(QFileDialog::AcceptOpen)
                              << "PCShSettings >> load dialog wasn't accepted";
    }

    void cancelledDialogOnlyLogs()
    {
        QFETCH(QString, button);
        QFETCH(int, mode);
        QFETCH(QString, line);
        QFileDialog* dialog = openDialog(button.toLatin1().constData(), QFileDialog::AcceptMode(mode));
        QVERIFY(dialog);
        dialog->selectFile(userPath("never.yaml"));
        QSignalSpy restored(&MSettings::instance(), &MSettings::signalRestoreCurrentSettings);
        QSignalSpy saved(&MSettings::instance(), &MSettings::signalSaveCurrentSettings);
        // The capture starts just before the reject, so the cancellation's log line is the only
        // text captured.
        LogCapture log;
        dialog->reject();
        QCOMPARE(log.texts(), QStringList{line});
        QCOMPARE(restored.count(), 0);
        QCOMPARE(saved.count(), 0);
        QCOMPARE(_boxes->count(), 0);
        // A cancelled dialog creates nothing at the path that was selected.
        QVERIFY(!QFile::exists(userPath("never.yaml")));
    }

    void deletedLoadFolderFallsBack()
    {
        const QString gone = userPath("gone");
        // The folder exists when it is stored and is removed afterwards, so the restore meets a
        // recorded path that is gone.
        QVERIFY(QDir().mkpath(gone));
        setLive("General", "profile_load_path", gone);
        QVERIFY(QDir(gone).removeRecursively());
        LogCapture log;
        MSettings::instance().requestImmediateRestore();
        QVERIFY(log.contains(QtWarningMsg, FALLBACK_WARNING.arg("profile_load_path") + profilesDir()));
        // Only the load path is broken, so exactly one access warning is logged.
        QCOMPARE(log.count(QtWarningMsg, "cannot be accessed"), 1);
        QFileDialog* dialog = openDialog("b_sh_profile_load_file", QFileDialog::AcceptOpen);
        QVERIFY(dialog);
        QCOMPARE(canonical(dialog->directory().path()), canonical(profilesDir()));
        // Two filters are offered, and the preset filter is the one selected.
        QCOMPARE(dialog->nameFilters(), (QStringList{"All files (*)", "Preset file (*.yaml)"}));
        QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("Preset file (*.yaml)"));
    }

    void ymlProfileLoadedThroughDialog()
    {
        const QString folder = userPath("profiles-yml");
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/dark.yml");
        // The file uses the .yml extension and fills app_ver with the running version; it sets the
        // dark theme and a green default outline colour.
        QVERIFY(writeAll(path, QStringLiteral("General:\n"
                                              "  app_ver: %1\n"
                                              "  app_module: DEFAULT\n"
                                              "  theme_index: 1\n"
                                              "Marks:\n"
                                              "  default_outline_color: '#00FF00'\n")
                                   .arg(MSettings::appVersion().toString())
                                   .toUtf8()));
        QFileDialog* dialog = openDialog("b_sh_profile_load_file", QFileDialog::AcceptOpen);
        QVERIFY(dialog);
        QSignalSpy changed(_page, &PCShSettings::signalThemeChanged);
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept(); // QFileDialog keeps its override protected
        // Loading the file emits the theme signal once and switches to dark.
        QCOMPARE(changed.count(), 1);
        QVERIFY(isDark());
        QCOMPARE(themes()->currentIndex(), 1);
        QCOMPARE(storedText(currentProfile(), "Marks", "default_outline_color"), QStringLiteral("#00FF00"));
        // The load dialog stays in the folder of the file that was just loaded.
        QCOMPARE(canonical(dialog->directory().path()), canonical(folder));
        QCOMPARE(_boxes->count(), 0);
    }

    void loadingCurrentProfileRefused()
    {
        QFileDialog* dialog = openDialog("b_sh_profile_load_file", QFileDialog::AcceptOpen);
        QVERIFY(dialog);
        QSignalSpy restored(&MSettings::instance(), &MSettings::signalRestoreCurrentSettings);
        dialog->selectFile(currentProfile());
        static_cast<QDialog*>(dialog)->accept(); // QFileDialog keeps its override protected
        // Picking the current profile triggers no restore and shows one box instead.
        QCOMPARE(restored.count(), 0);
        QCOMPARE(_boxes->count(), 1);
        QCOMPARE(_boxes->last().text,
                 QStringLiteral("given file cannot be loaded manually: ") + currentProfile());
    }

    void languageChoiceRetitlesPages()
    {
        // The Russian entry is found by its displayed name; its item data is the path of its
        // translation file.
        const int russian = languages()->findText(QStringLiteral("Русский"));
        QVERIFY(russian >= 0);
        QCOMPARE(languages()->currentText(), QStringLiteral("English"));
        QCOMPARE(languages()->itemData(russian).toString(),
                 ZCore::MLocalization::instance().trFilePath(QStringLiteral("ru")));
        // QOverload selects the int overload of currentIndexChanged.
        QSignalSpy picked(languages(), QOverload<int>::of(&QComboBox::currentIndexChanged));
        QSignalSpy theme_changed(_page, &PCShSettings::signalThemeChanged);
        // The index differs from the current one, so setCurrentIndex alone emits the change.
        languages()->setCurrentIndex(russian);
        QCOMPARE(picked.count(), 1);
        QCOMPARE(ZCore::MLocalization::instance().currentTrFile(),
                 ZCore::MLocalization::instance().trFilePath(QStringLiteral("ru")));
        QCOMPARE(languages()->currentText(), QStringLiteral("Русский"));
        // Changing the language leaves the theme untouched and emits no theme signal.
        QCOMPARE(theme_changed.count(), 0);
        QCOMPARE(_page->headerLabel()->text(), QStringLiteral("Настройки"));
        QCOMPARE(_page->menuButton()->text(), QStringLiteral("Настройки"));
        const QList<Controller::Abstract::APgController*> shared =
            PgControllersRepo::instance().getSharedControllers();
        // Other shared pages are retitled too, as shown by the last shared controller's header.
        QCOMPARE(shared.last()->headerLabel()->text(), QStringLiteral("О программе"));

        // A language loaded elsewhere (a profile) shows in the selector without a choice of its own.
        ZCore::MLocalization::instance().loadDefaultLanguage();
        QCOMPARE(languages()->currentText(), QStringLiteral("English"));
        // The selector follows an outside load without another currentIndexChanged.
        QCOMPARE(picked.count(), 1);
        QCOMPARE(_page->headerLabel()->text(), QStringLiteral("Settings"));
    }

    // Each class's profile keeps the language chosen under it: a preset change saves the language into
    // the profile left and applies the one of the profile restored, both ways. A settings file of an
    // earlier version beside the class folders plays no part.
    void languageFollowsPresetChange()
    {
        ZCore::MLocalization& localization = ZCore::MLocalization::instance();
        const QString english = localization.trFilePath(QStringLiteral("en"));
        const QString russian = localization.trFilePath(QStringLiteral("ru"));
        // A user.yaml asking for Russian is written at the profiles root; the function expects the
        // language to come from each class's profile instead.
        QVERIFY(writeAll(MSettings::instance().getProfilesRootDir() + QStringLiteral("/user.yaml"),
                         "General:\n  language: ru\n"));
        switchPreset(EDeviceClasses::KMO);
        // The KMO profile is set to English before leaving it.
        choose(languages(), languages()->findText(QStringLiteral("English")));
        switchPreset(EDeviceClasses::VNA_TQ);
        // Captured while VNA_TQ is active, because currentProfile() follows the next switch.
        const QString tq_profile = currentProfile();
        choose(languages(), languages()->findText(QStringLiteral("Русский")));
        QCOMPARE(localization.currentTrFile(), russian);

        switchPreset(EDeviceClasses::KMO);
        // Leaving VNA_TQ saved its language into its profile, and KMO's English is applied.
        QCOMPARE(storedText(tq_profile, "General", "language"), QStringLiteral("ru"));
        QCOMPARE(localization.currentTrFile(), english);
        QCOMPARE(languages()->currentText(), QStringLiteral("English"));
        QCOMPARE(_page->headerLabel()->text(), QStringLiteral("Settings"));

        switchPreset(EDeviceClasses::VNA_TQ);
        QCOMPARE(localization.currentTrFile(), russian);
        QCOMPARE(languages()->currentText(), QStringLiteral("Русский"));
        QCOMPARE(_page->headerLabel()->text(), QStringLiteral("Настройки"));

        // The classes' profiles back in English for the tests after.
        choose(languages(), languages()->findText(QStringLiteral("English")));
        // Back to DEFAULT, which the later functions start from; the VNA_TQ profile now stores en.
        switchPreset(EDeviceClasses::DEFAULT);
        QCOMPARE(storedText(tq_profile, "General", "language"), QStringLiteral("en"));
        // Removing user.yaml keeps it from affecting the functions after this one.
        QVERIFY(QFile::remove(MSettings::instance().getProfilesRootDir() + QStringLiteral("/user.yaml")));
    }

    // A profile loaded from a file applies its language. One without the key (as written before the
    // language was kept there) or with a value that is no code gives English; a code without a
    // translation file keeps the language in use and says so.
    void loadedProfileBringsItsLanguage_data()
    {
        // before is the language active before loading. general holds the extra lines of the
        // profile's General group. after is the language expected afterwards. box is the text of
        // the only message box, or empty when no box is expected.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("general"); // lines of the profile's "General" group after app_module
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("box");
        QTest::newRow("russian profile") << "en"
                                         << "  language: ru\n"
                                         << "ru" << QString();
        QTest::newRow("english profile") << "ru"
                                         << "  language: en\n"
                                         << "en" << QString();
        QTest::newRow("without the key") << "ru" << QString() << "en" << QString();
        QTest::newRow("not a code") << "ru"
                                    << "  language:\n    code: ru\n"
                                    << "en" << QString();
        QTest::newRow("no file for the code") << "en"
                                              << "  language: de\n"
                                              << "en"
                                              << "missing translation file for language: de";
    }

    void loadedProfileBringsItsLanguage()
    {
        QFETCH(QString, before);
        QFETCH(QString, general);
        QFETCH(QString, after);
        QFETCH(QString, box);
        ZCore::MLocalization& localization = ZCore::MLocalization::instance();
        switchPreset(EDeviceClasses::DEFAULT);
        // The entry is found by its item data, the translation file path, rather than by its
        // displayed name.
        choose(languages(), languages()->findData(localization.trFilePath(before)));
        QCOMPARE(localization.currentTrFile(), localization.trFilePath(before));
        // Cleared after the set-up, so only boxes caused by the load are counted.
        _boxes->clear();

        const QString path = userPath(QStringLiteral("language-%1.yaml").arg(QTest::currentDataTag()));
        // The profile is built from the running version, app_module DEFAULT and the row's General
        // lines appended.
        QVERIFY(writeAll(path, QStringLiteral("General:\n"
                                              "  app_ver: %1\n"
                                              "  app_module: DEFAULT\n%2")
                                   .arg(MSettings::appVersion().toString(), general)
                                   .toUtf8()));
        // The file is loaded directly through the manager, without the page's dialog.
        MSettings::instance().loadSettingsManually(path);
        QCOMPARE(localization.currentTrFile(), localization.trFilePath(after));
        QCOMPARE(languages()->currentData().toString(), localization.trFilePath(after));
        QCOMPARE(_page->headerLabel()->text(),
                 after == QLatin1String("ru") ? QStringLiteral("Настройки") : QStringLiteral("Settings"));
        // Only the row for a code without a translation file shows a box.
        QCOMPARE(_boxes->count(), box.isEmpty() ? 0 : 1);
        if (!box.isEmpty())
            QCOMPARE(_boxes->last().text, box);
        // The next save writes the language in use.
        MSettings::instance().requestImmediateSave();
        QCOMPARE(storedText(currentProfile(), "General", "language"), after);
    }

    // The form's retranslation resets the theme selector; the page sees the dark theme throughout.
    void languageChangeKeepsDarkTheme()
    {
        // Dark is applied first; the Russian pick then retranslates the form, which resets the
        // theme selector.
        choose(themes(), 1);
        QSignalSpy changed(_page, &PCShSettings::signalThemeChanged);
        languages()->setCurrentIndex(languages()->findText(QStringLiteral("Русский")));
        // The page must not re-announce the theme or fall back to light during the retranslation.
        QCOMPARE(changed.count(), 0);
        QCOMPARE(themes()->currentIndex(), 1);
        QVERIFY(isDark());
    }

    void appDataFolderOpenedOnce_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("opened") << true;
        QTest::newRow("refused") << false;
    }

    void appDataFolderOpenedOnce()
    {
        QFETCH(bool, accepted);
        _desktop_answer = accepted;
        // Three preset switches before the click; a single desktop request afterwards shows that
        // the button does not pile up a handler per switch.
        switchPreset(EDeviceClasses::KMO);
        switchPreset(EDeviceClasses::BEX);
        switchPreset(EDeviceClasses::DEFAULT);
        button("b_sh_open_appdata")->click();
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        // The page asks to open the writable application-data location as a local file URL.
        QCOMPARE(_desktop_requests, QList<QUrl>{QUrl::fromLocalFile(folder)});
        if (accepted) {
            QCOMPARE(_boxes->count(), 0);
            return;
        }
        QCOMPARE(_boxes->count(), 1);
        QCOMPARE(_boxes->last().icon, QMessageBox::Warning);
        // When the opener refuses, the warning names the folder so the user can browse to it.
        QCOMPARE(_boxes->last().text, QStringLiteral("Can't request OS to open application data directory.\n"
                                                     "Please, try to browse following path manually: ") +
                                          folder);
    }

    // Every switch rebuilds the dialogs; the restore after each one sets their folders again.
    void dialogsRebuiltBySwitches()
    {
        switchPreset(EDeviceClasses::KMO);
        switchPreset(EDeviceClasses::DEFAULT);
        QFileDialog* dialog = openDialog("b_sh_profile_save_file", QFileDialog::AcceptSave);
        QVERIFY(dialog);
        // The dialog built after the switches still has its title and its default suffix.
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Save preset file"));
        QCOMPARE(dialog->defaultSuffix(), QStringLiteral("yaml"));
    }

    // A dialog first built after a restore and a language switch opens in the restored folder, titled and
    // filtered in the new language, and follows the next language load.
    void dialogBuiltOnFirstUse_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("title_id");
        // title_id is the message id that qtTrId translates into the dialog title; english_title
        // is that title once English is loaded again.
        QTest::addColumn<QString>("english_title");
        QTest::newRow("save") << "b_sh_profile_save_file" << int(QFileDialog::AcceptSave)
                              << "profile_save_path"
                              << "wb_pgsettings_save_dialog_title"
                              << "Save preset file";
        QTest::newRow("load") << "b_sh_profile_load_file" << int(QFileDialog::AcceptOpen)
                              << "profile_load_path"
                              << "wb_pgsettings_load_dialog_title"
                              << "Load preset file";
    }

    void dialogBuiltOnFirstUse()
    {
        QFETCH(QString, button);
        QFETCH(int, mode);
        QFETCH(QString, key);
        QFETCH(QString, title_id);
        QFETCH(QString, english_title);
        // The switch drops the dialogs built so far.
        switchPreset(EDeviceClasses::KMO);
        switchPreset(EDeviceClasses::DEFAULT);
        const QString folder = userPath(QStringLiteral("first-use-%1").arg(QTest::currentDataTag()));
        QVERIFY(QDir().mkpath(folder));
        // The restore below sets the stored folder for the dialog that has not been built yet.
        setLive("General", key, folder);
        MSettings::instance().requestImmediateRestore();
        // Saved before it is built, the dialog's folder is still the restored one.
        MSettings::instance().requestImmediateSave();
        QCOMPARE(storedText(currentProfile(), "General", key), canonical(folder));
        ZCore::MLocalization& localization = ZCore::MLocalization::instance();
        localization.loadLanguage(localization.trFilePath(QStringLiteral("ru")));
        // Dialogs already present are counted, so the next lines can check that exactly one is
        // created on first use.
        const int dialogs_before = _window->findChildren<QFileDialog*>().size();

        QFileDialog* dialog = openDialog(button.toLatin1().constData(), QFileDialog::AcceptMode(mode));
        QVERIFY(dialog);
        // The first click builds the dialog, adding exactly one QFileDialog child.
        QCOMPARE(_window->findChildren<QFileDialog*>().size(), dialogs_before + 1);
        QCOMPARE(canonical(dialog->directory().path()), canonical(folder));
        QCOMPARE(dialog->windowTitle(), qtTrId(title_id.toLatin1().constData()));
        QVERIFY(dialog->windowTitle() != english_title);
        // The translated filter string is split on ";;", and the second filter must be the one
        // selected.
        const QStringList filters = qtTrId("wb_pgsettings_preset_file_filters").split(QStringLiteral(";;"));
        QCOMPARE(dialog->selectedNameFilter(), filters.value(1));
        dialog->reject();
        localization.loadLanguage(localization.trFilePath(QStringLiteral("en")));
        // The already built dialog is retitled when English is loaded.
        QCOMPARE(dialog->windowTitle(), english_title);
        // A second click reuses the same dialog instead of building a new one.
        QCOMPARE(openDialog(button.toLatin1().constData(), QFileDialog::AcceptMode(mode)), dialog);
    }
};

// QTEST_MAIN creates the QApplication and runs the private slots in order; the .moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestPCShSettings)
#include "tst_pcshsettings.moc"
