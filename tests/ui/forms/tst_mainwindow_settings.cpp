// The main window's part of the settings profiles and its screenshots, on the real settings manager,
// UI configurator and chart views: defaults, a save read back with yaml-cpp, restores of broken profiles,
// and the screenshot file, clipboard and button flash.
#include "charts/abstract/AChartView.h"
#include "core/common/modules/UI.h"
#include "core/managers/MSettings.h"
#include "core/managers/stm/ZSettings.h"

#include "support/LogCapture.h"
#include "support/RecordingBoxPresenter.h"
#include "support/RecordingPgController.h"
#include "support/UIHarness.h"
#include "support/WidgetLooks.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGuiApplication>
#include <QImage>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtCharts/QChart>
#include <yaml-cpp/yaml.h>

using UI::UIConfig::PFCharts;
using UI::UIConfig::PgControllersRepo;
using ZChart::Abstract::AChartView;
using ZData::EDeviceClasses;

namespace {

// Kept short so restored views get selected quickly; the tests wait three, five or ten times this
// value before checking the selection.
constexpr int SELECTION_DELAY_MS = 20;
// How long the screenshot button stays green after a shot; the blocked-folder test waits twice
// this before checking that the colour has come back.
constexpr int FLASH_MS = 150;

// The four chart views of a class, in order; the tests index them 0 to 3, so the list must hold
// four views.
QList<AChartView*> viewsOf(EDeviceClasses device_class)
{
    return PFCharts::instance().getChartViews(device_class, 4).toList();
}

// Going through the ASwitchable base picks that base's switched-on state, not the enabled flag the
// view also has as a widget.
bool isOn(const AChartView* view)
{
    const ZCore::Abstract::ASwitchable* switchable = view;
    return switchable->isEnabled();
}

// Loading a preset is what makes the window switch its pages, views and profile to that class.
void switchTo(EDeviceClasses device_class)
{
    ZCore::AppConfigurator::instance().loadPreset(device_class);
}

// The profile file that requestImmediateSave writes; roundTrip reads it back with yaml-cpp.
QString currentProfile()
{
    return ZCore::MSettings::instance().getProfilesDir() + QStringLiteral("/current.yaml");
}

// The folder the screenshot tests clear, recreate or block with a plain file, under the
// application's data location.
QString screenshotDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/screenshots/DEFAULT");
}

// Only the .PNG names, sorted by name, so an empty list means no shot was saved.
QStringList screenshots()
{
    return QDir(screenshotDir()).entryList({QStringLiteral("*.PNG")}, QDir::Files, QDir::Name);
}

} // namespace

// The slots run in declaration order on one window and one profile; later tests rely on the state
// earlier ones leave, such as the two-port views loaded by roundTrip or the empty selection left
// by selectionAfterAPresetChangeIsSkipped.
class TestMainWindowSettings : public QObject {
    Q_OBJECT

private:
    // Throwaway data folder handed to the settings manager, so profiles never touch the user's
    // own.
    QTemporaryDir _data;
    std::unique_ptr<MainWindow> _window;
    // The presenter that records message boxes instead of showing them; tests check their count,
    // text, title, icon and modality.
    RecordingBoxPresenter* _boxes = nullptr;
    // Index of the two-port charts page in the stack; -1 until initTestCase finds it, and it must
    // be above 0.
    int _hx_charts_page = -1;

    // The page stack; its hidden state is what the profile stores as menu_visible.
    QStackedWidget* pages() const
    {
        return _window->findChild<QStackedWidget*>(QStringLiteral("nav_bar_menu"));
    }
    // The layout that holds the placed chart views; its count is the number of views the current
    // arrangement shows.
    QGridLayout* grid() const { return _window->findChild<QGridLayout*>(QStringLiteral("chart_cluster")); }
    // Returns -1 when no widget has that name, as QStackedWidget::indexOf does for a widget it
    // does not hold.
    int pageIndex(const char* name) const
    {
        return pages()->indexOf(_window->findChild<QWidget*>(QLatin1String(name)));
    }

    // Whether the window's centre is the primary screen's, within a pixel of rounding.
    bool isCentred() const
    {
        const QPoint centre = QGuiApplication::primaryScreen()->geometry().center();
        const QPoint own = QRect(_window->pos(), _window->size()).center();
        // A tolerance of 2 absorbs rounding on both axes, for example a centre 1 px off
        // horizontally and 1 px off vertically.
        return (own - centre).manhattanLength() <= 2;
    }

    // Restores the live profile replaced by the YAML text.
    void restoreFrom(const QString& yaml)
    {
        // Replaces the whole live profile with the parsed text; restoreSettings then reads only
        // what that text holds.
        ZCore::MSettings::instance().settings()->parseRaw(yaml);
        _window->restoreSettings();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(_data.isValid());
        _boxes = RecordingBoxPresenter::install();
        // The settings page is built only for its theme selector, and the charts page gets a
        // recording controller instead of its real one.
        _window = UIHarness::build([this](MainWindow& window) {
            // The theme selector without the settings page's controller.
            window.buildPage(window.findChild<QWidget*>(QStringLiteral("p_sh_settings")));
            QWidget* page = window.findChild<QWidget*>(QStringLiteral("p_hx_charts"));
            PgControllersRepo::instance().registerControllers(
                EDeviceClasses::VNA_HX,
                {new RecordingPgController(&window, page, "wb_pmain_charts", "hx-charts", nullptr)});
        });
        // The selection delay and flash duration must be set before any profile is restored, so
        // every later wait uses these values.
        _window->setSelectionDelay(SELECTION_DELAY_MS);
        _window->setScreenshotFlashDuration(FLASH_MS);
        _hx_charts_page = pageIndex("p_hx_charts");
        QVERIFY(_hx_charts_page > 0);
        // The data folder must be set before init, so the profiles are created inside the
        // temporary folder.
        ZCore::MSettings::instance().setDataDir(_data.path());
        QVERIFY(ZCore::MSettings::instance().init());
        // Placed away from the centre, so newProfile can see that loading the defaults centres the
        // window.
        _window->move(5, 7);
    }

    // The first start: a new profile of defaults only.
    void newProfile()
    {
        // Before any profile is loaded the window is on page 13; loading the defaults moves it to
        // page 0.
        QCOMPARE(_window->getMenuPageIdx(), 13);
        QSignalSpy selection(_window.get(), &MainWindow::signalSelectedNewChartView);
        UIHarness::loadDefault();

        const QList<AChartView*> defaults = viewsOf(EDeviceClasses::DEFAULT);
        QCOMPARE(_window->getMenuPageIdx(), 0);
        QVERIFY(!pages()->isHidden());
        QVERIFY(isCentred());
        QCOMPARE(grid()->count(), 1);
        QVERIFY(isOn(defaults.at(0)) && defaults.at(0)->isVisible());
        for (int i = 1; i < 4; ++i)
            QVERIFY(!isOn(defaults.at(i)) && defaults.at(i)->isHidden());
        // The stored view is selected only when the selection delay runs out, so right after the
        // load nothing is selected yet.
        QCOMPARE(_window->getSelectedChartView(), nullptr);
        QTRY_COMPARE(_window->getSelectedChartView(), defaults.at(0));
        QCOMPARE(selection.count(), 1);

        // Loading the defaults writes default.yaml; it holds no geometry, and menu_visible is
        // stored as the string "true".
        const YAML::Node profile = YAML::LoadFile(
            (ZCore::MSettings::instance().getProfilesDir() + QStringLiteral("/default.yaml")).toStdString());
        QCOMPARE(profile["Window"]["Main"]["menu_page"].as<int>(), 0);
        QCOMPARE(profile["Window"]["Main"]["menu_visible"].as<std::string>(), std::string("true"));
        QVERIFY(!profile["Window"]["Main"]["geometry"]);
        QCOMPARE(profile["Charts"]["chart_arrangement"].as<uint>(), 0u);
        QCOMPARE(profile["Charts"]["selected_chartview"].as<int>(), 0);
    }

    // The two-port class's own profile: its default arrangement, then what the user changed, written and
    // read back after a round trip through another class.
    void roundTrip()
    {
        auto* theme = _window->findChild<QComboBox*>(QStringLiteral("comb_sh_settings_theme"));
        // Theme index 1 is the one whose chart background is (42, 42, 42), checked a few lines
        // below.
        theme->setCurrentIndex(1);
        switchTo(EDeviceClasses::VNA_HX);
        const QList<AChartView*> hx = viewsOf(EDeviceClasses::VNA_HX);
        QCOMPARE(_window->getChartViews(), hx);
        // Themed from the selector while no settings page follows it.
        QCOMPARE(hx.at(0)->chart()->backgroundBrush().color(), QColor(42, 42, 42));
        // Arrangement 1: views 0 and 1 one above the other.
        QCOMPARE(grid()->count(), 2);
        QVERIFY(isOn(hx.at(1)) && !isOn(hx.at(2)));
        QTRY_COMPARE(_window->getSelectedChartView(), hx.at(0));

        // Arrangement 8 places three views, with view 3 switched on and view 2 off, as the checks
        // after the round trip show.
        _window->applyArrangementConfig(8);
        hx.at(3)->select();
        _window->openMenuPage(_hx_charts_page);
        _window->slotToggleNavBar();
        _window->move(40, 30);
        // Forces the profile to disk now, so the file can be read back straight away.
        ZCore::MSettings::instance().requestImmediateSave();

        const YAML::Node profile = YAML::LoadFile(currentProfile().toStdString());
        const YAML::Node main = profile["Window"]["Main"];
        QCOMPARE(main["menu_page"].as<int>(), _hx_charts_page);
        QCOMPARE(main["menu_visible"].as<std::string>(), std::string("false"));
        // The geometry is stored as a hexadecimal string of the window's saveGeometry bytes.
        const QByteArray geometry =
            QByteArray::fromHex(QByteArray::fromStdString(main["geometry"].as<std::string>()));
        QCOMPARE(geometry, _window->saveGeometry());
        QCOMPARE(profile["Charts"]["chart_arrangement"].as<uint>(), 8u);
        QCOMPARE(profile["Charts"]["selected_chartview"].as<int>(), 3);

        // Leaving the class drops its page and hidden stack; coming back must restore page, hidden
        // stack, position, arrangement and selection from its own profile.
        switchTo(EDeviceClasses::DEFAULT);
        QCOMPARE(_window->getMenuPageIdx(), 0);
        QVERIFY(!pages()->isHidden());
        switchTo(EDeviceClasses::VNA_HX);
        QCOMPARE(_window->getMenuPageIdx(), _hx_charts_page);
        QVERIFY(pages()->isHidden());
        QCOMPARE(_window->pos(), QPoint(40, 30));
        QCOMPARE(grid()->count(), 3);
        QVERIFY(!isOn(hx.at(2)) && isOn(hx.at(3)));
        QTRY_COMPARE(_window->getSelectedChartView(), hx.at(3));
        // Shows the stack again and returns to theme 0, so the following tests start from the
        // light theme with the stack visible.
        _window->slotToggleNavBar();
        theme->setCurrentIndex(0);
    }

    // PAGE, OFFSCREEN and ONSCREEN are placeholders that restoreFallbacks fills in; an unusable
    // entry falls back to the main menu page, a shown stack, arrangement 1 and view 0.
    void restoreFallbacks_data()
    {
        QTest::addColumn<QString>("yaml");
        QTest::addColumn<QString>("menu_page");
        QTest::addColumn<bool>("menu_visible");
        QTest::addColumn<bool>("centred");
        QTest::addColumn<uint>("arrangement");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("warning");

        QTest::newRow("empty profile") << "{}"
                                       << "p_menu_main" << true << true << 1u << 0 << QString();
        QTest::newRow("stored values") << "Window: {Main: {menu_page: PAGE, menu_visible: no}}\n"
                                          "Charts: {chart_arrangement: 11, selected_chartview: 2}"
                                       << "p_hx_charts" << false << true << 11u << 2 << QString();
        QTest::newRow("page of another class") << "Window: {Main: {menu_page: 3}}"
                                               << "p_menu_main" << true << true << 1u << 0 << QString();
        QTest::newRow("page beyond the stack") << "Window: {Main: {menu_page: -4}}"
                                               << "p_menu_main" << true << true << 1u << 0 << QString();
        QTest::newRow("arrangement 99")
            << "Charts: {chart_arrangement: 99}"
            << "p_menu_main" << true << true << 1u << 0
            << "MainWindow >> stored chart arrangement is out of range: 99, using: 1";
        QTest::newRow("arrangement not a number") << "Charts: {chart_arrangement: [1, 2]}"
                                                  << "p_menu_main" << true << true << 1u << 0 << QString();
        // Expects view 1 because restoreFallbacks selects view 1 before restoring, and an
        // out-of-range entry only warns and leaves that selection alone.
        QTest::newRow("selected view 7") << "Charts: {chart_arrangement: 11, selected_chartview: 7}"
                                         << "p_menu_main" << true << true << 11u << 1
                                         << "MainWindow >> stored selected chart view is out of range: 7";
        QTest::newRow("selected view -1") << "Charts: {chart_arrangement: 11, selected_chartview: -1}"
                                          << "p_menu_main" << true << true << 11u << 1
                                          << "MainWindow >> stored selected chart view is out of range: -1";
        QTest::newRow("visible not a boolean") << "Window: {Main: {menu_visible: maybe}}"
                                               << "p_menu_main" << true << true << 1u << 0 << QString();
        QTest::newRow("geometry not hexadecimal") << "Window: {Main: {geometry: not-a-geometry}}"
                                                  << "p_menu_main" << true << true << 1u << 0 << QString();
        // The toolkit itself brings a restored geometry back onto a screen; the window stays in sight.
        QTest::newRow("geometry off every screen") << "Window: {Main: {geometry: OFFSCREEN}}"
                                                   << "p_menu_main" << true << false << 1u << 0 << QString();
        QTest::newRow("geometry kept") << "Window: {Main: {geometry: ONSCREEN}}"
                                       << "p_menu_main" << true << false << 1u << 0 << QString();
    }

    void restoreFallbacks()
    {
        QFETCH(QString, yaml);
        QFETCH(QString, menu_page);
        QFETCH(bool, menu_visible);
        QFETCH(bool, centred);
        QFETCH(uint, arrangement);
        QFETCH(int, selected);
        QFETCH(QString, warning);

        const QList<AChartView*> hx = viewsOf(EDeviceClasses::VNA_HX);
        QCOMPARE(_window->getChartViews(), hx);
        // A known start: everything shown, view 1 selected, the window away from the centre.
        _window->applyArrangementConfig(11);
        hx.at(1)->select();
        _window->move(60, 50);
        // Both geometries are taken from the real window at two positions, then it goes back to
        // (60, 50), so ONSCREEN restores to the same place.
        const QByteArray onscreen = _window->saveGeometry().toHex();
        _window->move(30000, 30000);
        const QByteArray offscreen = _window->saveGeometry().toHex();
        _window->move(60, 50);
        yaml.replace(QStringLiteral("PAGE"), QString::number(_hx_charts_page));
        yaml.replace(QStringLiteral("OFFSCREEN"), QString::fromLatin1(offscreen));
        yaml.replace(QStringLiteral("ONSCREEN"), QString::fromLatin1(onscreen));

        // Each restore must emit exactly one arrangement signal, carrying the arrangement that was
        // chosen.
        QSignalSpy arranged(_window.get(), &MainWindow::signalChangedArrangementConfig);
        LogCapture log;
        restoreFrom(yaml);

        QCOMPARE(_window->getMenuPageIdx(), pageIndex(qPrintable(menu_page)));
        QCOMPARE(!pages()->isHidden(), menu_visible);
        QCOMPARE(isCentred(), centred);
        QVERIFY(
            QGuiApplication::primaryScreen()->geometry().intersects(QRect(_window->pos(), _window->size())));
        // Only the row carrying the on-screen geometry can promise the exact position back.
        if (yaml.contains(QLatin1String(onscreen)))
            QCOMPARE(_window->pos(), QPoint(60, 50));
        QCOMPARE(arranged.count(), 1);
        QCOMPARE(arranged.first().at(0).toUInt(), arrangement);
        if (!warning.isEmpty())
            QVERIFY2(log.contains(QtWarningMsg, warning), qPrintable(log.texts(QtWarningMsg).join('\n')));
        // The stored view is selected after the delay; an unusable entry leaves the selection alone.
        QTest::qWait(SELECTION_DELAY_MS * 3);
        QTRY_COMPARE(_window->getSelectedChartView(), hx.at(selected));
        // Undoes the hidden stack that the stored-values row leaves, before the next row.
        pages()->show();
    }

    // The entry is read when the timer fires: a preset change in between leaves nothing to select.
    void selectionAfterAPresetChangeIsSkipped()
    {
        const QList<AChartView*> hx = viewsOf(EDeviceClasses::VNA_HX);
        // The restore starts its selection with the longer delay, so it is still pending when the
        // preset change begins below.
        _window->setSelectionDelay(SELECTION_DELAY_MS * 5);
        restoreFrom(QStringLiteral("Charts: {chart_arrangement: 11, selected_chartview: 2}"));
        _window->setSelectionDelay(SELECTION_DELAY_MS);
        // While the preset is changing, the window holds no selectable view, so the pending
        // selection must find nothing when it fires.
        _window->slotUIChangingPreset();
        QSignalSpy selection(_window.get(), &MainWindow::signalSelectedNewChartView);
        QTest::qWait(SELECTION_DELAY_MS * 10);
        QCOMPARE(selection.count(), 0);
        QCOMPARE(_window->getSelectedChartView(), nullptr);
        // Finishes the preset change and arranges the two-port views again, leaving the window as
        // the later tests expect.
        _window->slotUIChangedPreset();
        _window->applyArrangementConfig(11);
        QCOMPARE(_window->getChartViews(), hx);
    }

    // Without a selected view the stored choice stays.
    void saveWithoutSelectionKeepsTheStoredView()
    {
        ZCore::ZSettings* settings = ZCore::MSettings::instance().settings();
        // Stores view 2 while the window has no selection, left empty by the previous test.
        settings->parseRaw(QStringLiteral("Charts: {selected_chartview: 2}"));
        QCOMPARE(_window->getSelectedChartView(), nullptr);
        LogCapture log;
        _window->saveSettings();
        // The save reports its failed check on the selection as a warning and does not overwrite
        // the stored view.
        QVERIFY(log.texts(QtWarningMsg)
                    .join('\n')
                    .contains("failed expression: (_selected_chart_view) != nullptr"));
        settings->beginGroup(QStringLiteral("Charts"));
        QCOMPARE(settings->value(QStringLiteral("selected_chartview")).as<int>(), 2);
        // Arrangement 11 comes from the arrangement applied at the end of the previous test.
        QCOMPARE(settings->value(QStringLiteral("chart_arrangement")).as<uint>(), 11u);
        settings->endGroup();
    }

    void screenshot()
    {
        QPushButton* button = _window->findChild<QPushButton*>(QStringLiteral("b_do_screenshot"));
        // The button's own colour must differ from green, or the flash could not be seen.
        const QColor own = WidgetLooks::buttonColour(button);
        QVERIFY(own != QColor(Qt::green));
        // A fresh folder and an empty clipboard make sure the single file and the clipboard image
        // come from this shot.
        QDir(screenshotDir()).removeRecursively();
        QVERIFY(QDir().mkpath(screenshotDir()));
        QGuiApplication::clipboard()->clear();

        _window->slotDoScreenshot();
        const QStringList files = screenshots();
        QCOMPARE(files.size(), 1);
        // The name is the local time as year-month-day_hours.minutes.seconds with a .PNG suffix.
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d_\\d\\d\\.\\d\\d\\.\\d\\d\\.PNG$"))
                     .match(files.first())
                     .hasMatch(),
                 qPrintable(files.first()));
        const QDateTime stamp =
            QDateTime::fromString(files.first().chopped(4), QStringLiteral("yyyy-MM-dd_hh.mm.ss"));
        // The stamp parsed from the name must be within 2 seconds of now.
        QVERIFY(qAbs(stamp.secsTo(QDateTime::currentDateTime())) <= 2);
        QImage image;
        QVERIFY(image.load(screenshotDir() + QLatin1Char('/') + files.first(), "PNG"));
        // The image is in device pixels, so its size is the window size times the device pixel
        // ratio.
        QCOMPARE(image.size(), _window->size() * _window->devicePixelRatioF());
        QCOMPARE(QGuiApplication::clipboard()->image().size(), image.size());

        // Green right after the shot, then back to its own colour once the flash time has passed.
        QVERIFY(WidgetLooks::buttonColourInAllGroups(button, Qt::green));
        QTRY_VERIFY(WidgetLooks::buttonColourInAllGroups(button, own));
        // A successful shot shows no message box.
        QCOMPARE(_boxes->count(), 0);
    }

    void screenshotIntoABlockedFolder()
    {
        QPushButton* button = _window->findChild<QPushButton*>(QStringLiteral("b_do_screenshot"));
        const QColor own = WidgetLooks::buttonColour(button);
        QDir(screenshotDir()).removeRecursively();
        // A plain file at the folder's path keeps the PNG from being written there.
        QFile blocker(screenshotDir());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        _boxes->clear();

        _window->slotDoScreenshot();
        // The failure shows exactly one non-modal warning box naming the intended file, yet the
        // clipboard still gets the image.
        QCOMPARE(_boxes->count(), 1);
        const QString text = _boxes->last().text;
        QVERIFY2(text.startsWith(QStringLiteral("failed to save a screenshot at path: ") + screenshotDir() +
                                 QLatin1Char('/')),
                 qPrintable(text));
        QVERIFY(text.endsWith(QStringLiteral(".PNG")));
        QCOMPARE(_boxes->last().title, QStringLiteral("Warning"));
        QVERIFY(!_boxes->last().modal);
        QCOMPARE(_boxes->last().icon, QMessageBox::Warning);
        QVERIFY(!QGuiApplication::clipboard()->image().isNull());
        QTest::qWait(FLASH_MS * 2);
        QTRY_VERIFY(WidgetLooks::buttonColourInAllGroups(button, own));
        // Removes the blocking file, so the folder can be created again on a later run.
        QVERIFY(QFile::remove(screenshotDir()));
    }

    // The profile is dropped: nothing to restore from.
    void restoreWithoutStore()
    {
        // With no profile loaded, the restore only logs a warning: no arrangement signal and no
        // page change.
        ZCore::MSettings::instance().unloadSettings();
        QSignalSpy arranged(_window.get(), &MainWindow::signalChangedArrangementConfig);
        const int page = _window->getMenuPageIdx();
        LogCapture log;
        _window->restoreSettings();
        QVERIFY(log.contains(QtWarningMsg, QStringLiteral("MainWindow >> no settings loaded")));
        QVERIFY(arranged.isEmpty());
        QCOMPARE(_window->getMenuPageIdx(), page);
    }
};

// Runs the private slots in their declaration order, which the shared state of these tests depends
// on.
QTEST_MAIN(TestMainWindowSettings)
#include "tst_mainwindow_settings.moc"
