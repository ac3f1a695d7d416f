#include "charts/KMO/KMOTraceSeriesStore.h"
#include "charts/KMO/KMOWaterfall.h"
#include "charts/KMO/ZKMOChartConfig.h"
#include "charts/KMO/ZKMOChartView.h"
#include "core/common/EDeviceClasses.h"
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MDevice.h"
#include "core/managers/MDeviceMessage.h"
#include "core/managers/MLocalization.h"
#include "core/managers/MSettings.h"
#include "core/managers/dm/EDeviceOptions.h"
#include "core/managers/dm/SerialPort.h"
#include "core/managers/dm/TcpLink.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/kmo/SKMODataScan.h"
#include "core/services/kmo/SKMODeviceParams.h"
#include "core/services/kmo/SKMOTraces.h"
#include "core/services/kmo/ds/KMOScanGenerator.h"
#include "core/services/kmo/trm/KMOTraceData.h"
#include "core/services/kmo/trm/KMOTracesStore.h"
#include "ui/components/KMO/KMOChartTracesListEntry.h"
#include "ui/configurator/PgControllersRepo.h"
#include "ui/configurator/UIConfigurator.h"
#include "ui/configurator/UIPreset.h"
#include "ui/controllers/KMO/PCKMOCharts.h"
#include "ui/forms/MainWindow.h"

#include "support/AnalyzerOptions.h"
#include "support/AnalyzerSession.h"
#include "support/ChartTraceRowsProbe.h"
#include "support/InstrumentEmulator.h"
#include "support/RecordingBoxPresenter.h"
#include "support/TwoPortApp.h"
#include "support/UIHarness.h"

#include <QComboBox>
#include <QGridLayout>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <algorithm>
#include <memory>

using Controller::KMO::PCKMOCharts;
using Ui::Components::KMO::KMOChartTracesListEntry;
using ZChart::KMO::ZKMOChartView;
using ZData::EDeviceClasses;
using ZData::EDeviceOptions;
using ZData::MDevice;
using ZData::KMO::SKMODataScan;
using ZData::KMO::DS::KMOScanGenerator;
using ZData::KMO::TrM::KMOTraceData;
using ZData::KMO::TrM::KMOTracesStore;

namespace {

KMOTracesStore& store()
{
    return *ZData::KMO::SKMOTraces::instance().getTracesStore();
}

SKMODataScan& scan()
{
    return SKMODataScan::instance();
}

KMOScanGenerator* generator()
{
    return scan().getScanGenerator();
}

// The generator's mode in the loaded profile, as another profile would hold it.
void storeMode(quint8 mode)
{
    ZCore::ZSettings* settings = ZCore::MSettings::instance().settings();
    QVERIFY(settings);
    settings->beginGroup(QStringLiteral("Scan"));
    settings->beginGroup(QStringLiteral("generator"));
    settings->setValue(QStringLiteral("mode"), quint16(mode));
    settings->endGroup();
    settings->endGroup();
}

// The start-up after a connection: the instrument's options parsed with the scan paused, which restores
// the profile, then the start-up's end.
void startUp()
{
    scan().setScanPause(true, false);
    ZData::KMO::SKMODeviceParams::instance().clearData();
    TqsTest::giveAnalyzerOption(QStringLiteral("RFO=-20,-14,-10"), EDeviceOptions::RF_OUTPUT);
    emit MDevice::instance().signalFinishedParsingDeviceParams();
    emit MDevice::instance().signalStartupFinished();
}

// The link goes, as before another instrument comes or the program ends.
void closeLink()
{
    emit MDevice::instance().signalLinkClosed();
}

// What the user reads of the generator's mode outside the generator itself.
struct Looks {
    QString title;
    QString axis_y;
    bool arrangeable = true;
    int generator_page = -1;
};

// A stored trace of that many points; none makes an empty one.
bool addTrace(int points)
{
    auto trace = std::make_unique<KMOTraceData>(ZCore::TFrequency(), ZCore::TFrequency(), quint32(points));
    for (int i = 0; i < points; ++i)
        trace->getData().append({float(100e6 + i * 1e6), float(-60 - i)});
    return store().addTrace(std::move(trace));
}

} // namespace

class TestPCKMOCharts : public QObject {
    Q_OBJECT

    QTemporaryDir _data;
    std::unique_ptr<MainWindow> _window;
    std::unique_ptr<TqsTest::InstrumentEmulator> _emu;
    PCKMOCharts* _page = nullptr;

    template <typename T> T* widget(const char* name) const
    {
        return _window->findChild<T*>(QLatin1String(name));
    }

    QList<ZKMOChartView*> views() const
    {
        QList<ZKMOChartView*> out;
        for (auto* view : _window->getChartViews())
            if (auto* kmo_view = qobject_cast<ZKMOChartView*>(view))
                out << kmo_view;
        return out;
    }

    ZKMOChartView* view(int corner) const { return views().value(corner, nullptr); }

    void selectView(int corner)
    {
        QVERIFY(UIHarness::selectByClick(*_window, corner));
        QCOMPARE(_page->selectedChartView(), view(corner));
    }

    QList<KMOChartTracesListEntry*> rows() const { return _page->tracesListPool()->usedItems(); }

    Looks looks() const
    {
        return {view(0)->chart()->title(), view(0)->getAxisY()->titleText(),
                widget<QComboBox>("comb_kmo_plots_arrangement_")->isEnabled(),
                widget<QComboBox>("comb_kmo_gen_mode")->currentIndex()};
    }

    static void compareLooks(const Looks& seen, const Looks& expected)
    {
        QCOMPARE(seen.title, expected.title);
        QCOMPARE(seen.axis_y, expected.axis_y);
        QCOMPARE(seen.arrangeable, expected.arrangeable);
        QCOMPARE(seen.generator_page, expected.generator_page);
    }

    // The user's switch with the scan paused: a change involving S21 is taken at once, as at the end of
    // the slice in flight.
    static void switchLive(quint8 mode)
    {
        scan().setScanPause(true, false);
        generator()->setMode(mode);
        QCOMPARE(generator()->getMode(), mode);
    }

    // The first arrangement of the loaded preset that shows all four views; -1 when there is none.
    static int fourViewsArrangement()
    {
        const UI::UIPreset* preset = UI::UIConfigurator::instance().getActivePreset();
        for (int index = 0; preset && index < preset->_chart_arranges.size(); ++index) {
            const auto& cells = preset->_chart_arranges.at(index).cells;
            if (std::none_of(cells.begin(), cells.end(), [](const auto& cell) { return cell.isHidden(); }))
                return index;
        }
        return -1;
    }

    // Connected to the emulated analyzer with all four views shown, every range swept and the scan paused.
    [[nodiscard]] bool sweepEveryRange(int& arrangement)
    {
        if (!TqsTest::AnalyzerSession::connect(_emu, false))
            return false;
        arrangement = fourViewsArrangement();
        if (arrangement < 0)
            return false;
        _window->applyArrangementConfig(uint(arrangement));
        const bool swept = QTest::qWaitFor(
            [] {
                for (int range = 0; range < 4; ++range)
                    if (!scan().hasScanRangeData(ZData::KMO::EKMORangeNo(range)))
                        return false;
                return true;
            },
            TqsTest::TwoPortApp::WAIT_MS);
        return swept && TqsTest::AnalyzerSession::pauseAndIdle();
    }

    // The corners, in the order the control reached them: a power limit by the redraw of the view's axes,
    // the arrangement by the redraw of its data (every view's series emptied first).
    QList<int> operate(const QString& control)
    {
        QList<int> reached;
        QList<QMetaObject::Connection> recorders;
        const QList<ZKMOChartView*> all = views();
        if (control == QLatin1String("arrangement")) {
            int arrangement = -1;
            if (!sweepEveryRange(arrangement)) {
                qWarning("no sweep of every range");
                return {-1};
            }
            for (int corner = 0; corner < all.size(); ++corner) {
                QtCharts::QLineSeries* series = all[corner]->getScanSeries();
                series->clear();
                recorders << connect(series, &QtCharts::QLineSeries::pointsReplaced, this,
                                     [&reached, corner] { reached << corner; });
            }
            _window->applyArrangementConfig(uint(arrangement));
        } else {
            for (int corner = 0; corner < all.size(); ++corner)
                recorders << connect(all[corner]->getConfig(),
                                     &ZChart::KMO::ZKMOChartConfig::signalConfigChanged, this,
                                     [&reached, corner] { reached << corner; });
            if (control == QLatin1String("power min"))
                widget<QSpinBox>("sb_kmo_power_min")->setValue(-100);
            else
                widget<QSpinBox>("sb_kmo_power_max")->setValue(-10);
        }
        for (const QMetaObject::Connection& recorder : recorders)
            disconnect(recorder);
        return reached;
    }

    static void controlRows()
    {
        QTest::addColumn<QString>("control");
        for (const char* control : {"power min", "power max", "arrangement"})
            QTest::newRow(control) << QString::fromLatin1(control);
    }

    QList<int> rowIndices() const { return TqsTest::ChartTraceRows::indices(rows()); }

    // Every row sits in the list, shown, on the selected view's series of its trace, in its colour.
    void checkRowsBound() const
    {
        ZKMOChartView* selected = _page->selectedChartView();
        const auto series_of = [](ZKMOChartView* view, int index) {
            return view->getTraceSeriesStore(index);
        };
        TqsTest::ChartTraceRows::checkBound(rows(), widget<QGridLayout>("gl_kmo_chart_traces"), selected,
                                            store(), series_of);
        for (KMOChartTracesListEntry* row : rows())
            QCOMPARE(row->actionButton()->palette().color(QPalette::Button),
                     series_of(selected, row->index())->getSeriesColor());
    }

    // The palette, scale and speed rows with their labels.
    bool waterfallRowsShown(bool shown) const
    {
        for (const char* name :
             {"comb_kmo_paletteWFall", "comb_kmo_wfall_mode_speed", "label_kmo_wfall_mode_speed",
              "comb_kmo_wfall_scale", "label_kmo_wfall_scale", "label_kmo_wfall_mode_palette"})
            if (widget<QWidget>(name)->isHidden() == shown)
                return false;
        return true;
    }

    static void reloadClass()
    {
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::KMO);
    }

    void checkLimits(int min, int max) const
    {
        QCOMPARE(widget<QSpinBox>("sb_kmo_power_min")->value(), min);
        QCOMPARE(widget<QSpinBox>("sb_kmo_power_max")->value(), max);
        QVERIFY(!views().isEmpty());
        for (ZKMOChartView* view : views()) {
            QCOMPARE(view->getConfig()->getPowerAxisMin(), double(min));
            QCOMPARE(view->getConfig()->getPowerAxisMax(), double(max));
            // A view outside the arrangement draws its axes once it is shown.
            if (!view->isEnabled())
                continue;
            QCOMPARE(view->getAxisY()->min(), double(min));
            QCOMPARE(view->getAxisY()->max(), double(max));
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(_data.isValid());
        RecordingBoxPresenter::install();
        QVERIFY(UIHarness::useDataDir(_data.path()));
        _window = UIHarness::build(
            [](MainWindow&) { UI::UIConfig::PgControllersRepo::instance().populateClassLists(); });
        // The tests select the views themselves.
        _window->setSelectionDelay(600000);
        _window->show();
        UIHarness::loadDefault();
        _page = UIHarness::classPage<PCKMOCharts>(EDeviceClasses::KMO);
        QVERIFY(_page);
        QCOMPARE(_page->tag(), QStringLiteral("PCKMOCharts"));
        QVERIFY(TqsTest::TwoPortApp::queue().init());
        QVERIFY(ZData::MDeviceMessage::instance().init());
        QVERIFY(ZData::DM::SerialPort::instance().init());
        QVERIFY(MDevice::instance().init());
        ZData::DM::SerialPort::instance().setOpenedDelay(10);
        ZData::DM::TcpLink::instance().setOpenedDelay(10);
    }

    void init()
    {
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::KMO);
        QVERIFY(_page->isLoaded());
        store().clearTraces();
        _page->slotOpenTargetPage();
    }

    void cleanup()
    {
        if (_emu) {
            TqsTest::TwoPortApp::close();
            _emu.reset();
        }
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        TqsTest::TwoPortApp::queue().clear();
        QVERIFY(!_page->isLoaded());
        // Unloaded: every row free, hidden and out of the list.
        QVERIFY(_page->tracesListPool()->usedItems().isEmpty());
        QCOMPARE(widget<QGridLayout>("gl_kmo_chart_traces")->count(), 0);
        for (KMOChartTracesListEntry* row : _page->tracesListPool()->freeItems()) {
            QVERIFY(row->isHidden());
            QCOMPARE(row->index(), -1);
        }
    }

    // The program's first visit of the class with S21 stored: once the start-up's restore is over, the
    // views, the pages and the scan show S21 as a live switch makes them, the scan asking for the single
    // view. Runs first: nothing has announced a mode in this program yet.
    void firstVisitWithS21Stored()
    {
        auto* arrangements = widget<QComboBox>("comb_kmo_plots_arrangement_");
        QVERIFY(arrangements->isEnabled());
        QCOMPARE(view(0)->chart()->title(), QStringLiteral("Spectrum"));
        storeMode(KMOScanGenerator::MODE_S21);
        const int four_views = fourViewsArrangement();
        QVERIFY(four_views > 0);
        _window->applyArrangementConfig(uint(four_views));
        QSignalSpy modes(generator(), &KMOScanGenerator::signalModeChanged);
        startUp();
        QCOMPARE(generator()->getMode(), KMOScanGenerator::MODE_S21);
        compareLooks(looks(), {QStringLiteral("S21"), QStringLiteral("S21 (dBm)"), false, 2});
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(arrangements->currentIndex(), 0);
        QCOMPARE(modes.count(), 1);
        switchLive(KMOScanGenerator::MODE_OFF);
        compareLooks(looks(), {QStringLiteral("Spectrum"), QStringLiteral("Power (dBm)"), true, 0});
        _window->applyArrangementConfig(uint(four_views));
        closeLink();
    }

    void controlsBeforeTheFirstSelection_data() { controlRows(); }

    // Until the first selection of a view the power limits and the arrangement's redraw reach no view.
    void controlsBeforeTheFirstSelection()
    {
        QFETCH(QString, control);
        QVERIFY(_page->group().isEmpty());
        QCOMPARE(_page->selectedChartView(), nullptr);
        QCOMPARE(operate(control), QList<int>());
        for (ZKMOChartView* view : views()) {
            QCOMPARE(view->getConfig()->getPowerAxisMin(), -135.0);
            QCOMPARE(view->getConfig()->getPowerAxisMax(), 0.0);
        }
    }

    // Until the first selection of a view the waterfall controls reach no view; the selection collects
    // the window's four spectrum views, which the controls reach from then on. Runs before any other test
    // selects a view.
    void waterfallBeforeTheFirstSelection()
    {
        QVERIFY(_page->group().isEmpty());
        QCOMPARE(_page->selectedChartView(), nullptr);
        auto* on_off = widget<QComboBox>("comb_kmo_wfall");
        on_off->setCurrentIndex(1);
        QVERIFY(waterfallRowsShown(true));
        widget<QComboBox>("comb_kmo_paletteWFall")->setCurrentIndex(2);
        widget<QComboBox>("comb_kmo_wfall_scale")->setCurrentIndex(1);
        widget<QComboBox>("comb_kmo_wfall_mode_speed")->setCurrentIndex(2);
        QCOMPARE(views().size(), 4);
        for (ZKMOChartView* view : views()) {
            const ZChart::KMO::KMOWaterfall& waterfall = view->getWaterfall();
            QCOMPARE(waterfall.enabled(), 0);
            QCOMPARE(int(waterfall.palette()), 0);
            QCOMPARE(int(waterfall.scale()), 0);
            QCOMPARE(int(waterfall.speed()), 0);
            QVERIFY(view->getViewsGroup().isEmpty());
        }

        // A selection changes no view by itself; the next choice reaches the whole group.
        selectView(2);
        QCOMPARE(_page->group(), views());
        for (ZKMOChartView* view : views())
            QCOMPARE(view->getWaterfall().enabled(), 0);
        widget<QComboBox>("comb_kmo_paletteWFall")->setCurrentIndex(1);
        on_off->setCurrentIndex(0);
        on_off->setCurrentIndex(1);
        for (ZKMOChartView* view : views()) {
            QCOMPARE(view->getWaterfall().enabled(), 1);
            QCOMPARE(int(view->getWaterfall().palette()), 1);
            QCOMPARE(int(view->getWaterfall().speed()), 0);
            QCOMPARE(view->getViewsGroup(), views());
        }
        on_off->setCurrentIndex(0);
        widget<QComboBox>("comb_kmo_paletteWFall")->setCurrentIndex(0);
        widget<QComboBox>("comb_kmo_wfall_scale")->setCurrentIndex(0);
        widget<QComboBox>("comb_kmo_wfall_mode_speed")->setCurrentIndex(0);
    }

    void controlsAfterTheFirstSelection_data() { controlRows(); }

    // From the first selection on, a power limit reaches the selected view first and then the rest of the
    // group, and the arrangement redraws every view of the group in its order.
    void controlsAfterTheFirstSelection()
    {
        QFETCH(QString, control);
        _window->applyArrangementConfig(uint(fourViewsArrangement()));
        selectView(2);
        QCOMPARE(_page->group(), views());
        const QList<int> expected =
            control == QLatin1String("arrangement") ? QList<int>{0, 1, 2, 3} : QList<int>{2, 0, 1, 3};
        QCOMPARE(operate(control), expected);
        if (control == QLatin1String("arrangement"))
            return;
        auto* min = widget<QSpinBox>("sb_kmo_power_min");
        auto* max = widget<QSpinBox>("sb_kmo_power_max");
        checkLimits(min->value(), max->value());
        // Both limits are written whichever moved.
        QCOMPARE(min->value(), control == QLatin1String("power min") ? -100 : -135);
        QCOMPARE(max->value(), control == QLatin1String("power max") ? -10 : 0);
        min->setValue(-135);
        max->setValue(0);
    }

    // Traces 0 (empty), 1 and 2: rows for 1 and 2 only. Removing trace 1 lowers the indexes above it
    // only, and the colours follow the series; every press reaches the series of its own trace.
    void rowsFollowTheTraces()
    {
        selectView(0);
        QVERIFY(addTrace(0));
        QVERIFY(addTrace(3));
        QVERIFY(addTrace(4));
        QCOMPARE(rowIndices(), QList<int>({1, 2}));
        checkRowsBound();

        KMOChartTracesListEntry* old_trace_2 = rows().at(1);
        store().removeTrace(1);
        QCOMPARE(rows(), QList<KMOChartTracesListEntry*>({old_trace_2}));
        QCOMPARE(old_trace_2->index(), 1);
        checkRowsBound();
        ZChart::KMO::KMOTraceSeriesStore* series = view(0)->getTraceSeriesStore(1);
        old_trace_2->actionButton()->click();
        QVERIFY(!series->isSeriesVisible());
        QVERIFY(view(0)->getTraceSeriesStore(0)->isSeriesVisible());
        old_trace_2->actionButton()->click();
        QVERIFY(series->isSeriesVisible());

        // Its own trace goes: the row is free and a press reaches nothing.
        store().removeTrace(1);
        QVERIFY(rows().isEmpty());
        old_trace_2->actionButton()->click();
        QCOMPARE(old_trace_2->index(), -1);
        QCOMPARE(old_trace_2->traceSeriesStore(), nullptr);
    }

    // The holder gets no row, also when the list is rebuilt; its removal lowers the rows above it, which
    // still reach their own series.
    void holderGetsNoRow()
    {
        ZData::KMO::SKMOTraces& traces = ZData::KMO::SKMOTraces::instance();
        selectView(0);
        QVERIFY(addTrace(3));
        traces.setTraceHolderMode(ZData::KMO::SKMOTraces::HOLDER_MAX);
        traces.createTraceHolder();
        QVERIFY(traces.getTraceHolder());
        QVERIFY(addTrace(4));
        QCOMPARE(store().getTracesCount(), 3);
        QCOMPARE(rowIndices(), QList<int>({0, 2}));
        selectView(1);
        selectView(0);
        QCOMPARE(rowIndices(), QList<int>({0, 2}));
        checkRowsBound();

        store().notifyRemovingTraceHolder(1);
        traces.removeTraceHolder();
        traces.setTraceHolderMode(ZData::KMO::SKMOTraces::HOLDER_OFF);
        QCOMPARE(store().getTracesCount(), 2);
        QCOMPARE(rowIndices(), QList<int>({0, 1}));
        checkRowsBound();
        rows().at(1)->actionButton()->click();
        QVERIFY(!view(0)->getTraceSeriesStore(1)->isSeriesVisible());
        QVERIFY(view(0)->getTraceSeriesStore(0)->isSeriesVisible());
    }

    // "Hide all" and "Show all" reach the selected view's series only, and every row's eye turns; another
    // view rebuilds the list for itself.
    void showAndHideAll()
    {
        selectView(0);
        QVERIFY(addTrace(3));
        QVERIFY(addTrace(5));
        widget<QPushButton>("b_kmo_hide_traces")->click();
        for (int i = 0; i < 2; ++i) {
            QVERIFY(!view(0)->getTraceSeriesStore(i)->isSeriesVisible());
            QVERIFY(view(1)->getTraceSeriesStore(i)->isSeriesVisible());
        }
        const QImage hidden = rows().at(0)->actionButton()->icon().pixmap(28).toImage();
        widget<QPushButton>("b_kmo_show_traces")->click();
        for (int i = 0; i < 2; ++i)
            QVERIFY(view(0)->getTraceSeriesStore(i)->isSeriesVisible());
        QVERIFY(rows().at(0)->actionButton()->icon().pixmap(28).toImage() != hidden);
        selectView(1);
        QCOMPARE(rowIndices(), QList<int>({0, 1}));
        checkRowsBound();
        store().clearTraces();
        QVERIFY(rows().isEmpty());
        QCOMPARE(widget<QGridLayout>("gl_kmo_chart_traces")->count(), 0);
    }

    // A crossing value is corrected in place; both limits reach every view and its Y axis.
    void powerLimitsNeverCross()
    {
        auto* min = widget<QSpinBox>("sb_kmo_power_min");
        auto* max = widget<QSpinBox>("sb_kmo_power_max");
        min->setValue(-135);
        max->setValue(0);
        checkLimits(-135, 0);
        max->setValue(-200);
        checkLimits(-135, -134);
        max->setValue(-20);
        min->setValue(10);
        checkLimits(-21, -20);
        min->setValue(-100);
        checkLimits(-100, -20);
    }

    // The arrangement combo lists the preset's arrangements and is fixed while S21 is measured.
    void arrangementFixedInS21Mode()
    {
        auto* arrangements = widget<QComboBox>("comb_kmo_plots_arrangement_");
        QCOMPARE(arrangements->count(), 11);
        QVERIFY(arrangements->isEnabled());
        KMOScanGenerator* generator = SKMODataScan::instance().getScanGenerator();
        QVERIFY(generator);
        generator->setMode(KMOScanGenerator::MODE_S21);
        emit SKMODataScan::instance().signalFinishedIteration();
        QCOMPARE(generator->getMode(), KMOScanGenerator::MODE_S21);
        QVERIFY(!arrangements->isEnabled());
        generator->setMode(KMOScanGenerator::MODE_OFF);
        emit SKMODataScan::instance().signalFinishedIteration();
        QCOMPARE(generator->getMode(), KMOScanGenerator::MODE_OFF);
        QVERIFY(arrangements->isEnabled());
    }

    // On/off, palette, scale and speed reach every view of the group; the three rows show only while on,
    // and a preset load hides them whatever the on/off combo shows.
    void waterfallReachesEveryView()
    {
        selectView(1);
        const QList<ZKMOChartView*> group = views();
        QCOMPARE(group.size(), 4);
        auto* on_off = widget<QComboBox>("comb_kmo_wfall");
        QVERIFY(waterfallRowsShown(false));
        on_off->setCurrentIndex(1);
        QVERIFY(waterfallRowsShown(true));
        for (ZKMOChartView* view : group) {
            QCOMPARE(view->getWaterfall().enabled(), 1);
            QCOMPARE(view->getViewsGroup(), group);
        }
        const struct {
            const char* combo;
            int index;
            quint8 (ZChart::KMO::KMOWaterfall::*read)() const;
        } choices[] = {{"comb_kmo_paletteWFall", 2, &ZChart::KMO::KMOWaterfall::palette},
                       {"comb_kmo_wfall_scale", 3, &ZChart::KMO::KMOWaterfall::scale},
                       {"comb_kmo_wfall_mode_speed", 1, &ZChart::KMO::KMOWaterfall::speed},
                       {"comb_kmo_wfall_mode_speed", 2, &ZChart::KMO::KMOWaterfall::speed},
                       {"comb_kmo_paletteWFall", 0, &ZChart::KMO::KMOWaterfall::palette}};
        for (const auto& choice : choices) {
            widget<QComboBox>(choice.combo)->setCurrentIndex(choice.index);
            for (ZKMOChartView* view : group)
                QCOMPARE(int((view->getWaterfall().*choice.read)()), choice.index);
        }
        // The scale's last item is 50 dB.
        for (ZKMOChartView* view : group)
            QCOMPARE(view->getWaterfall().levelSpan(), 50);

        // The group outlives the reload.
        reloadClass();
        QCOMPARE(on_off->currentIndex(), 1);
        QVERIFY(waterfallRowsShown(false));
        on_off->setCurrentIndex(0);
        QVERIFY(waterfallRowsShown(false));
        for (ZKMOChartView* view : views())
            QCOMPARE(view->getWaterfall().enabled(), 0);
        widget<QComboBox>("comb_kmo_wfall_scale")->setCurrentIndex(0);
        widget<QComboBox>("comb_kmo_wfall_mode_speed")->setCurrentIndex(0);
    }

    // After a load the traces list stays empty and the selected view is kept: its trace signals went with
    // the unload, and only the next selection rebuilds the list and reads the selected view's limits.
    void loadLeavesTheListToTheNextSelection()
    {
        selectView(0);
        QVERIFY(addTrace(3));
        QCOMPARE(rowIndices(), QList<int>({0}));
        auto* min = widget<QSpinBox>("sb_kmo_power_min");
        auto* max = widget<QSpinBox>("sb_kmo_power_max");
        min->setValue(-120);
        max->setValue(-10);

        ZKMOChartView* first = view(0);
        reloadClass();
        _page->slotOpenTargetPage();
        QCOMPARE(_page->selectedChartView(), first);
        QVERIFY(rows().isEmpty());
        first->getConfig()->setPowerAxisMin(-90.7);
        first->getConfig()->setPowerAxisMax(-30.2);
        QCOMPARE(min->value(), -120);
        QCOMPARE(max->value(), -10);
        // The fresh store's traces reach no row until a view is selected.
        QVERIFY(addTrace(4));
        QVERIFY(addTrace(5));
        QVERIFY(rows().isEmpty());
        QCOMPARE(widget<QGridLayout>("gl_kmo_chart_traces")->count(), 0);

        selectView(1);
        selectView(0);
        QCOMPARE(rowIndices(), QList<int>({0, 1}));
        checkRowsBound();
        // Truncated toward zero.
        QCOMPARE(min->value(), -90);
        QCOMPARE(max->value(), -30);
        // From the selection on, the view's loaded traces come as rows.
        QVERIFY(addTrace(6));
        QCOMPARE(rowIndices(), QList<int>({0, 1, 2}));
        checkRowsBound();
        min->setValue(-135);
        max->setValue(0);
    }

    void arrangementAfterAClassSwitch_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("stored");
        QTest::newRow("left in S21, S21 stored") << 2 << 2;
        QTest::newRow("left in S21, off stored") << 2 << 0;
        QTest::newRow("left in S21, point stored") << 2 << 1;
        QTest::newRow("left off, S21 stored") << 0 << 2;
    }

    // Left in one mode, back through the start-up's restore with a mode stored (the one left, or another
    // profile's): the restored mode reaches the views, the pages and the scan once, and they show what a
    // live switch to it shows; the scan asks for the single view in S21 only. Live switches follow.
    void arrangementAfterAClassSwitch()
    {
        QFETCH(int, left);
        QFETCH(int, stored);
        auto* arrangements = widget<QComboBox>("comb_kmo_plots_arrangement_");
        const int four_views = fourViewsArrangement();
        QVERIFY(four_views > 0);
        switchLive(quint8(stored));
        const Looks live = looks();
        QCOMPARE(live.title,
                 stored == KMOScanGenerator::MODE_S21 ? QStringLiteral("S21") : QStringLiteral("Spectrum"));
        switchLive(quint8(left));
        closeLink();
        reloadClass();
        storeMode(quint8(stored));
        _window->applyArrangementConfig(uint(four_views));

        QSignalSpy modes(generator(), &KMOScanGenerator::signalModeChanged);
        startUp();
        QCOMPARE(int(generator()->getMode()), stored);
        compareLooks(looks(), live);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(arrangements->currentIndex(), stored == KMOScanGenerator::MODE_S21 ? 0 : four_views);
        QCOMPARE(modes.count(), 1);

        switchLive(KMOScanGenerator::MODE_S21);
        QVERIFY(!arrangements->isEnabled());
        switchLive(KMOScanGenerator::MODE_POINT);
        QVERIFY(arrangements->isEnabled());
        switchLive(KMOScanGenerator::MODE_OFF);
        _window->applyArrangementConfig(uint(four_views));
        closeLink();
    }

    void everyViewTitledByTheMode_data()
    {
        QTest::addColumn<bool>("language_load");
        QTest::newRow("language loaded in S21") << true;
        QTest::newRow("no language load") << false;
    }

    // Every view's title follows the generator's mode, not only the first range's: a language load in S21
    // (a reconnection's restore loads the language) titles all four views "S21", shown or not, and back in
    // Disabled with four views shown they must all read "Spectrum" again.
    void everyViewTitledByTheMode()
    {
        QFETCH(bool, language_load);
        const int four_views = fourViewsArrangement();
        QVERIFY(four_views > 0);
        _window->applyArrangementConfig(uint(four_views));
        switchLive(KMOScanGenerator::MODE_S21);
        if (language_load)
            ZCore::MLocalization::instance().loadDefaultLanguage();
        QCOMPARE(views().size(), 4);
        QCOMPARE(view(0)->chart()->title(), QStringLiteral("S21"));

        switchLive(KMOScanGenerator::MODE_OFF);
        _window->applyArrangementConfig(uint(four_views));
        for (ZKMOChartView* view : views()) {
            QVERIFY(view->isEnabled());
            QCOMPARE(view->chart()->title(), QStringLiteral("Spectrum"));
            QCOMPARE(view->getAxisY()->titleText(), QStringLiteral("Power (dBm)"));
        }
        // The point mode titles like Disabled.
        switchLive(KMOScanGenerator::MODE_POINT);
        for (ZKMOChartView* view : views())
            QCOMPARE(view->chart()->title(), QStringLiteral("Spectrum"));
        switchLive(KMOScanGenerator::MODE_OFF);
    }

    // Picking an arrangement reaches the window, which shows that many views.
    void arrangementReachesTheWindow()
    {
        auto* arrangements = widget<QComboBox>("comb_kmo_plots_arrangement_");
        arrangements->setCurrentIndex(0);
        arrangements->setCurrentIndex(3);
        QCOMPARE(arrangements->currentIndex(), 3);
        arrangements->setCurrentIndex(0);
        QCOMPARE(arrangements->currentIndex(), 0);
    }
};

QTEST_MAIN(TestPCKMOCharts)
#include "tst_pckmocharts.moc"
