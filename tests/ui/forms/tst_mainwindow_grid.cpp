// The main window's chart grid on the real UI configurator, repositories and chart views: the initial
// 2 x 2 grid, preset swaps, the two-port arrangements, the selection and the arrangement notification.
#include "charts/abstract/AChartView.h"
#include "core/managers/MNotify.h"
#include "core/managers/TSome.h"
#include "ui/configurator/UIUpdateChartArrange.h"
#include "ui/controllers/abstract/APgController.h"

#include "support/LogCapture.h"
#include "support/RecordingBoxPresenter.h"
#include "support/UIHarness.h"

#include <QComboBox>
#include <QGridLayout>
#include <QSignalSpy>
#include <QTest>
#include <QtCharts/QChart>
#include <array>

using UI::UIConfigurator;
using UI::UIConfig::PFCharts;
using UI::UIConfig::PgControllersRepo;
using ZChart::Abstract::AChartView;
using ZData::EDeviceClasses;

// Stands in for the settings page until a real one is registered: the window finds the page by class name
// and follows its theme signal. Internal linkage, so it never clashes with the application's class.
namespace Controller::Shared {
namespace {

// The class name must stay exactly this, since settingsPage looks the page up by the qualified
// string "Controller::Shared::PCShSettings" through inherits. Its Q_OBJECT only works because the
// moc output is included at the end of the file.
class PCShSettings : public Controller::Abstract::APgController {
    Q_OBJECT

public:
    // Hands the base the window, the page widget found by the object name "p_sh_settings" and the
    // fixed page id. The base therefore sees the same arguments the application's page would give
    // it.
    PCShSettings(MainWindow* window, QWidget* page)
        : APgController(window, page, QStringLiteral("wb_pmain_settings"))
    {
    }

    // Counts connections through the SIGNAL string, so the signature in the string must match the
    // declaration below. A mismatched one would count no receivers.
    int themeReceivers() const { return receivers(SIGNAL(signalThemeChanged(int))); }

signals:
    // Never emitted from this class; themeConnectionsStayUnique raises it by name through
    // QMetaObject::invokeMethod.
    void signalThemeChanged(int themeIndex);
};

} // namespace
} // namespace Controller::Shared

namespace {

using Cell = std::array<int, 4>; // row, column, row span, column span; row -1 hidden
using Cells = std::array<Cell, 4>;
// Real cells always have a row of at least 0, so a row of -1 can never match a placed view.
constexpr Cell HIDDEN{-1, 0, 0, 0};

// Searches the window's children by object name on every call, so it always finds the layout that
// exists at that moment.
QGridLayout* grid(const MainWindow& window)
{
    return window.findChild<QGridLayout*>(QStringLiteral("chart_cluster"));
}

// The view's cell in the grid; HIDDEN when the grid does not hold it.
Cell cellOf(const MainWindow& window, AChartView* view)
{
    // QGridLayout::indexOf gives -1 for a widget that is not one of the layout's items, which is
    // how a removed view shows up.
    QGridLayout* cluster = grid(window);
    const int index = cluster->indexOf(view);
    if (index < 0)
        return HIDDEN;
    Cell cell{};
    // getItemPosition writes row, column, row span and column span in the same order as Cell. For
    // example, a view in the second row and first column gives {1, 0, 1, 1}.
    cluster->getItemPosition(index, &cell[0], &cell[1], &cell[2], &cell[3]);
    return cell;
}

bool isOn(const AChartView* view)
{
    // Going through the ASwitchable base picks that base's isEnabled rather than
    // QWidget::isEnabled, which AChartView also has. The tests check the two separately.
    const ZCore::Abstract::ASwitchable* switchable = view;
    return switchable->isEnabled();
}

QList<AChartView*> viewsOf(EDeviceClasses device_class)
{
    // The tests compare this list with the window's own list, so they rely on repeated calls for
    // the same class returning the same view instances.
    return PFCharts::instance().getChartViews(device_class, 4).toList();
}

QColor background(AChartView* view)
{
    // Without a chart this gives an invalid QColor, so a colour comparison fails instead of
    // dereferencing null.
    return view->chart() ? view->chart()->backgroundBrush().color() : QColor();
}

QObject* settingsPage()
{
    for (QObject* controller : PgControllersRepo::instance().getSharedControllers())
        if (controller->inherits("Controller::Shared::PCShSettings"))
            return controller;
    return nullptr;
}

void switchTo(EDeviceClasses device_class)
{
    // Loading a preset is what makes the configurator emit signalChangingPreset and the window
    // swap its views.
    ZCore::AppConfigurator::instance().loadPreset(device_class);
}

} // namespace

// Needed so that QTest::addColumn<Cells> and QFETCH can carry a Cells value through the data
// table.
Q_DECLARE_METATYPE(Cells)

class TestMainWindowGrid : public QObject {
    Q_OBJECT

private:
    // One window serves every test slot, and QTest runs slots in declaration order. The tests
    // after presetSwap therefore rely on the VNA_HX preset it loads.
    std::unique_ptr<MainWindow> _window;
    QObject* _settings_page = nullptr;

    // Connections to the theme signal; -1 when the application's own settings page is the one followed.
    int themeReceivers() const
    {
        // dynamic_cast yields null when the followed page is the application's own, which gives
        // -1.
        const auto* stand_in = dynamic_cast<const Controller::Shared::PCShSettings*>(_settings_page);
        return stand_in ? stand_in->themeReceivers() : -1;
    }

private slots:
    void initTestCase()
    {
        RecordingBoxPresenter::install();
        _window = UIHarness::build([this](MainWindow& window) {
            _settings_page = settingsPage();
            if (_settings_page)
                return;
            auto* stand_in = new Controller::Shared::PCShSettings(
                &window, window.findChild<QWidget*>(QStringLiteral("p_sh_settings")));
            PgControllersRepo::instance().registerSharedControllers({stand_in});
            _settings_page = stand_in;
        });
    }

    // The configurator's init has filled the grid with the DEFAULT views, 2 x 2, before any preset loads.
    void initialGrid()
    {
        const QList<AChartView*> defaults = viewsOf(EDeviceClasses::DEFAULT);
        QCOMPARE(_window->getChartViews(), defaults);
        const QList<Cell> expected{{0, 0, 1, 1}, {0, 1, 1, 1}, {1, 0, 1, 1}, {1, 1, 1, 1}};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(cellOf(*_window, defaults.at(i)), expected.at(i));
        QCOMPARE(grid(*_window)->count(), 4);
        QCOMPARE(_window->getSelectedChartView(), nullptr);

        // Raising the initialized signal and calling the slot again must not rebuild the grid or
        // announce an arrangement.
        QSignalSpy arranged(_window.get(), &MainWindow::signalChangedArrangementConfig);
        emit UIConfigurator::instance().signalInitialized();
        _window->slotUICInitialized();
        QCOMPARE(_window->getChartViews(), defaults);
        QCOMPARE(grid(*_window)->count(), 4);
        QVERIFY(arranged.isEmpty());

        // The first preset is the same class: its views stay where they are.
        UIHarness::loadDefault();
        QCOMPARE(_window->getChartViews(), defaults);
        QCOMPARE(cellOf(*_window, defaults.at(3)), (Cell{1, 1, 1, 1}));
    }

    // The old views leave the grid when the preset changes; the new ones are connected but not placed.
    void presetSwap()
    {
        const QList<AChartView*> defaults = viewsOf(EDeviceClasses::DEFAULT);
        const QList<AChartView*> hx = viewsOf(EDeviceClasses::VNA_HX);
        QList<AChartView*> while_changing;
        int placed_while_changing = -1;
        // The lambda captures locals by reference, so it is disconnected right after the switch,
        // before they go out of scope.
        const QMetaObject::Connection changing =
            connect(&UIConfigurator::instance(), &UIConfigurator::signalChangingPreset, this, [&] {
                while_changing = _window->getChartViews();
                placed_while_changing = grid(*_window)->count();
            });
        // A view is selected before the switch so the test can see that the selection is cleared.
        defaults.at(1)->select();
        QCOMPARE(_window->getSelectedChartView(), defaults.at(1));

        switchTo(EDeviceClasses::VNA_HX);
        disconnect(changing);

        // While the preset changes, the window holds four null slots and an empty grid.
        QCOMPARE(while_changing, (QList<AChartView*>{nullptr, nullptr, nullptr, nullptr}));
        QCOMPARE(placed_while_changing, 0);
        QCOMPARE(_window->getChartViews(), hx);
        QCOMPARE(_window->getSelectedChartView(), nullptr);
        QCOMPARE(grid(*_window)->count(), 0);
        // The new views stay out of the grid and invisible until an arrangement is applied.
        for (AChartView* view : hx) {
            QCOMPARE(cellOf(*_window, view), HIDDEN);
            QVERIFY(!view->isVisible());
        }

        // Connected: a click on a new view makes it the selected one.
        QSignalSpy selected(_window.get(), &MainWindow::signalSelectedNewChartView);
        hx.at(2)->select();
        QCOMPARE(selected.count(), 1);
        QCOMPARE(_window->getSelectedChartView(), hx.at(2));
        // The old views are no longer followed.
        emit defaults.at(0)->signalWasSelected();
        QCOMPARE(selected.count(), 1);
        QCOMPARE(_window->getSelectedChartView(), hx.at(2));
    }

    // Each row gives an arrangement index and the expected cell of views 0 to 3, with H for
    // hidden. In "5 wide top", view 0 spans both columns of row 0, view 1 is hidden, and views 2
    // and 3 share row 1.
    void twoPortArrangements_data()
    {
        QTest::addColumn<uint>("index");
        QTest::addColumn<Cells>("cells");
        const Cell H = HIDDEN;
        QTest::newRow("0 one") << 0u << Cells{{{0, 0, 1, 1}, H, H, H}};
        QTest::newRow("1 two rows") << 1u << Cells{{{0, 0, 1, 2}, {1, 0, 1, 2}, H, H}};
        QTest::newRow("2 two columns") << 2u << Cells{{{0, 0, 2, 1}, {0, 1, 2, 1}, H, H}};
        QTest::newRow("3 three rows") << 3u << Cells{{{0, 0, 1, 3}, {1, 0, 1, 3}, {2, 0, 1, 3}, H}};
        QTest::newRow("4 three columns") << 4u << Cells{{{0, 0, 3, 1}, {0, 1, 3, 1}, {0, 2, 3, 1}, H}};
        QTest::newRow("5 wide top") << 5u << Cells{{{0, 0, 1, 2}, H, {1, 0, 1, 1}, {1, 1, 1, 1}}};
        QTest::newRow("6 tall right") << 6u << Cells{{{0, 0, 1, 1}, {0, 1, 2, 1}, {1, 0, 1, 1}, H}};
        QTest::newRow("7 wide bottom") << 7u << Cells{{{0, 0, 1, 1}, {0, 1, 1, 1}, {1, 0, 1, 2}, H}};
        QTest::newRow("8 tall left") << 8u << Cells{{{0, 0, 2, 1}, {0, 1, 1, 1}, H, {1, 1, 1, 1}}};
        QTest::newRow("9 four rows") << 9u << Cells{{{0, 0, 1, 4}, {1, 0, 1, 4}, {2, 0, 1, 4}, {3, 0, 1, 4}}};
        QTest::newRow("10 four columns")
            << 10u << Cells{{{0, 0, 4, 1}, {0, 1, 4, 1}, {0, 2, 4, 1}, {0, 3, 4, 1}}};
        QTest::newRow("11 cross") << 11u << Cells{{{0, 0, 1, 1}, {0, 1, 1, 1}, {1, 0, 1, 1}, {1, 1, 1, 1}}};
    }

    void twoPortArrangements()
    {
        QFETCH(uint, index);
        QFETCH(Cells, cells);
        const QList<AChartView*> hx = viewsOf(EDeviceClasses::VNA_HX);
        QCOMPARE(_window->getChartViews(), hx);
        // Start from everything hidden but view 0, so that each row places and switches on its own views.
        _window->applyArrangementConfig(0);

        QSignalSpy arranged(_window.get(), &MainWindow::signalChangedArrangementConfig);
        _window->applyArrangementConfig(index);
        // Exactly one announcement per application, carrying the applied index as its first
        // argument.
        QCOMPARE(arranged.count(), 1);
        QCOMPARE(arranged.first().at(0).toUInt(), index);
        int shown = 0;
        for (int i = 0; i < 4; ++i) {
            // A negative row in the expected cell marks the view as hidden.
            const bool hidden = cells[size_t(i)][0] < 0;
            QCOMPARE(cellOf(*_window, hx.at(i)), hidden ? HIDDEN : cells[size_t(i)]);
            QCOMPARE(hx.at(i)->isVisible(), !hidden);
            QCOMPARE(isOn(hx.at(i)), !hidden);
            // The view's switch, not the widget's enabled state.
            QVERIFY(hx.at(i)->QWidget::isEnabled());
            shown += hidden ? 0 : 1;
        }
        // The count matches the shown views only, so hidden views must be removed from the layout
        // and not just made invisible.
        QCOMPARE(grid(*_window)->count(), shown);
    }

    void equalCells_data()
    {
        QTest::addColumn<uint>("before");
        QTest::newRow("one chart") << 0u;
        QTest::newRow("two rows") << 1u;
        QTest::newRow("four rows") << 9u;
        QTest::newRow("four columns") << 10u;
    }

    // The 2 x 2 cells are equal within a pixel whatever arrangement came before.
    void equalCells()
    {
        QFETCH(uint, before);
        const QList<AChartView*> hx = viewsOf(EDeviceClasses::VNA_HX);
        QCOMPARE(_window->getChartViews(), hx);
        // The window has to be shown and exposed, or the views have no real geometry to measure.
        _window->show();
        QVERIFY(QTest::qWaitForWindowExposed(_window.get()));
        _window->applyArrangementConfig(before);
        // activate and processEvents let the layout settle before the next arrangement and before
        // sizes are read. Arrangement 11 is the 2 x 2 cross.
        grid(*_window)->activate();
        QCoreApplication::processEvents();
        _window->applyArrangementConfig(11);
        grid(*_window)->activate();
        QCoreApplication::processEvents();
        QStringList sizes;
        for (AChartView* view : hx)
            sizes << QStringLiteral("%1x%2").arg(view->width()).arg(view->height());
        for (AChartView* view : hx) {
            QVERIFY2(std::abs(view->width() - hx.at(0)->width()) <= 1, qPrintable(sizes.join(' ')));
            QVERIFY2(std::abs(view->height() - hx.at(0)->height()) <= 1, qPrintable(sizes.join(' ')));
        }
        // Two cells side by side fill the grid's width but for its spacing.
        const QRect area = grid(*_window)->contentsRect();
        // horizontalSpacing can be negative when no spacing is set, hence the clamp to 0. For
        // example, cells 397 wide with spacing 6 in an 801-wide area give 800, which is at least
        // 800.
        QVERIFY2(hx.at(0)->width() * 2 + std::max(0, grid(*_window)->horizontalSpacing()) >= area.width() - 1,
                 qPrintable(sizes.join(' ')));
    }

    void selectionFollowsTheArrangement_data()
    {
        // Columns: the view selected first, the arrangement applied, the view expected to be
        // selected afterwards, and how many selection signals that must raise.
        QTest::addColumn<int>("selected");
        QTest::addColumn<uint>("index");
        QTest::addColumn<int>("now_selected");
        QTest::addColumn<int>("announced");
        // Arrangement 0 shows only view 0, so a selected view 3 falls back to view 0 with one
        // announcement. Arrangement 7 still shows view 2, so that selection stays and nothing is
        // announced.
        QTest::newRow("hidden view 3 gives view 0") << 3 << 0u << 0 << 1;
        QTest::newRow("hidden view 1 gives view 0") << 1 << 5u << 0 << 1;
        QTest::newRow("view 2 kept") << 2 << 7u << 2 << 0;
        QTest::newRow("view 0 kept") << 0 << 0u << 0 << 0;
    }

    void selectionFollowsTheArrangement()
    {
        QFETCH(int, selected);
        QFETCH(uint, index);
        QFETCH(int, now_selected);
        QFETCH(int, announced);
        const QList<AChartView*> hx = viewsOf(EDeviceClasses::VNA_HX);
        _window->applyArrangementConfig(11);
        hx.at(selected)->select();
        QCOMPARE(_window->getSelectedChartView(), hx.at(selected));

        QSignalSpy selection(_window.get(), &MainWindow::signalSelectedNewChartView);
        _window->applyArrangementConfig(index);
        QCOMPARE(selection.count(), announced);
        QCOMPARE(_window->getSelectedChartView(), hx.at(now_selected));
        // Exactly one view carries the selected flag after the change.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(hx.at(i)->isSelected(), i == now_selected);
    }

    void selectingTheSelectedViewAgainIsSilent()
    {
        const QList<AChartView*> hx = viewsOf(EDeviceClasses::VNA_HX);
        _window->applyArrangementConfig(11);
        hx.at(1)->select();
        QSignalSpy selection(_window.get(), &MainWindow::signalSelectedNewChartView);
        // Selecting the view that is already selected must raise nothing. Selecting another view
        // deselects the previous one.
        hx.at(1)->select();
        QCOMPARE(selection.count(), 0);
        hx.at(3)->select();
        QCOMPARE(selection.count(), 1);
        QVERIFY(!hx.at(1)->isSelected());
    }

    void sameArrangementTwiceAnnouncesTwice()
    {
        QSignalSpy arranged(_window.get(), &MainWindow::signalChangedArrangementConfig);
        // Applying the same index again is not filtered out; each call announces.
        _window->applyArrangementConfig(6);
        _window->applyArrangementConfig(6);
        QCOMPARE(arranged.count(), 2);
        QCOMPARE(arranged.at(1).at(0).toUInt(), 6u);
    }

    void indexBeyondTheListIsRefused_data()
    {
        QTest::addColumn<uint>("index");
        // Indices 0 to 11 exist, so 12 is the first one outside the list; uint(-1) is the largest
        // value.
        QTest::newRow("12") << 12u;
        QTest::newRow("all bits") << uint(-1);
    }

    void indexBeyondTheListIsRefused()
    {
        QFETCH(uint, index);
        const QList<AChartView*> hx = viewsOf(EDeviceClasses::VNA_HX);
        _window->applyArrangementConfig(2);
        hx.at(1)->select();
        QSignalSpy arranged(_window.get(), &MainWindow::signalChangedArrangementConfig);
        QSignalSpy selection(_window.get(), &MainWindow::signalSelectedNewChartView);
        // Collects messages during the call so that the failed-expression warning can be checked.
        LogCapture log;

        _window->applyArrangementConfig(index);
        QVERIFY(log.texts(QtWarningMsg)
                    .join('\n')
                    .contains("failed expression: new_config_idx < quint32( chart_arranges.size() )"));
        QVERIFY(arranged.isEmpty());
        QVERIFY(selection.isEmpty());
        // The layout left by arrangement 2, two full-height columns, must remain untouched, and so
        // must the selection.
        QCOMPARE(cellOf(*_window, hx.at(0)), (Cell{0, 0, 2, 1}));
        QCOMPARE(cellOf(*_window, hx.at(1)), (Cell{0, 1, 2, 1}));
        QCOMPARE(cellOf(*_window, hx.at(2)), HIDDEN);
        QCOMPARE(_window->getSelectedChartView(), hx.at(1));
    }

    void notificationAppliesAnArrangement_data()
    {
        QTest::addColumn<quint64>("id");
        QTest::addColumn<bool>("foreign_payload");
        QTest::addColumn<bool>("applied");
        // Only a UI notification with id 0 carrying an UIUpdateChartArrange payload applies. A
        // plain quint32 of the same value, or id 1, leaves the grid as it was.
        QTest::newRow("index 0 on (UI, 0)") << quint64(0) << false << true;
        QTest::newRow("foreign payload") << quint64(0) << true << false;
        QTest::newRow("id 1") << quint64(1) << false << false;
    }

    void notificationAppliesAnArrangement()
    {
        QFETCH(quint64, id);
        QFETCH(bool, foreign_payload);
        QFETCH(bool, applied);
        const QList<AChartView*> hx = viewsOf(EDeviceClasses::VNA_HX);
        _window->applyArrangementConfig(11);
        QSignalSpy arranged(_window.get(), &MainWindow::signalChangedArrangementConfig);

        using ZCore::NM::ZNotification;
        const ZNotification topic(ZNotification::ECategory::UI, id);
        const ZCore::TSome payload = foreign_payload ? ZCore::TSome::make(quint32(0))
                                                     : ZCore::TSome::make(UI::Ntf::UIUpdateChartArrange{0});
        // Id 0 goes through MNotify to reach the window; the other ids are handed to
        // processNotification directly.
        if (id == 0)
            ZCore::MNotify::instance().notify(topic, payload);
        else
            _window->processNotification(topic, payload);

        QCOMPARE(arranged.count(), applied ? 1 : 0);
        // Applying index 0 removes view 3 and switches it off. Otherwise it stays in its cross
        // cell, switched on.
        QCOMPARE(cellOf(*_window, hx.at(3)), (applied ? HIDDEN : Cell{1, 1, 1, 1}));
        QCOMPARE(isOn(hx.at(3)), !applied);
    }

    // The views take the chosen theme when their preset loads and follow the settings page once each,
    // however often the preset loads again.
    void themeConnectionsStayUnique()
    {
        const QList<AChartView*> hx = viewsOf(EDeviceClasses::VNA_HX);
        auto* theme = _window->findChild<QComboBox*>(QStringLiteral("comb_sh_settings_theme"));
        // Theme index 1 is chosen before the reloads, and the connection count is taken at the
        // same moment.
        theme->setCurrentIndex(1);
        const int receivers = themeReceivers();

        for (int i = 0; i < 3; ++i) {
            switchTo(EDeviceClasses::DEFAULT);
            switchTo(EDeviceClasses::VNA_HX);
        }
        QCOMPARE(_window->getChartViews(), hx);
        // Theme index 1 chosen earlier must leave view 0's background at this colour after the
        // reloads.
        QCOMPARE(background(hx.at(0)), QColor(42, 42, 42));
        // One connection per view of the DEFAULT and the two-port presets, which have both loaded before.
        if (receivers >= 0) {
            QCOMPARE(receivers, 8);
            // An unchanged count after three reload cycles shows that reloading a preset adds no
            // duplicate connections.
            QCOMPARE(themeReceivers(), receivers);
        }

        // Raising the signal by name works for either page, as long as it declares
        // signalThemeChanged(int). invokeMethod returns false otherwise.
        QVERIFY(QMetaObject::invokeMethod(_settings_page, "signalThemeChanged", Q_ARG(int, 0)));
        for (AChartView* view : hx)
            QCOMPARE(background(view), QColor(Qt::white));
    }
};

// QTEST_MAIN creates the application object and runs the private slots in order. The moc include
// is needed because both Q_OBJECT classes live in this file.
QTEST_MAIN(TestMainWindowGrid)
#include "tst_mainwindow_grid.moc"
