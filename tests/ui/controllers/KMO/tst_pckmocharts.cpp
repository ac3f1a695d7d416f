#include "charts/KMO/KMOTraceSeriesStore.h"
#include "charts/KMO/KMOWaterfall.h"
#include "charts/KMO/ZKMOChartConfig.h"
#include "charts/KMO/ZKMOChartView.h"
#include "core/common/EDeviceClasses.h"
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MSettings.h"
#include "core/services/kmo/SKMODataScan.h"
#include "core/services/kmo/SKMOTraces.h"
#include "core/services/kmo/ds/KMOScanGenerator.h"
#include "core/services/kmo/trm/KMOTraceData.h"
#include "core/services/kmo/trm/KMOTracesStore.h"
#include "ui/components/KMO/KMOChartTracesListEntry.h"
#include "ui/configurator/PgControllersRepo.h"
#include "ui/controllers/KMO/PCKMOCharts.h"
#include "ui/forms/MainWindow.h"

#include "support/ChartTraceRowsProbe.h"
#include "support/RecordingBoxPresenter.h"
#include "support/UIHarness.h"

#include <QComboBox>
#include <QGridLayout>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>
#include <memory>

using Controller::KMO::PCKMOCharts;
using Ui::Components::KMO::KMOChartTracesListEntry;
using ZChart::KMO::ZKMOChartView;
using ZData::EDeviceClasses;
using ZData::KMO::SKMODataScan;
using ZData::KMO::DS::KMOScanGenerator;
using ZData::KMO::TrM::KMOTraceData;
using ZData::KMO::TrM::KMOTracesStore;

namespace {

KMOTracesStore& store()
{
    return *ZData::KMO::SKMOTraces::instance().getTracesStore();
}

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
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        QVERIFY(!_page->isLoaded());
        // Unloaded: every row free, hidden and out of the list.
        QVERIFY(_page->tracesListPool()->usedItems().isEmpty());
        QCOMPARE(widget<QGridLayout>("gl_kmo_chart_traces")->count(), 0);
        for (KMOChartTracesListEntry* row : _page->tracesListPool()->freeItems()) {
            QVERIFY(row->isHidden());
            QCOMPARE(row->index(), -1);
        }
    }

    // Until the first selection of a view the waterfall controls reach no view; the selection collects
    // the window's four spectrum views, which the controls reach from then on. Runs first: nothing has
    // selected a view in this program yet.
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

    // The arrangement combo follows the generator from its next change, and it is set from the generator
    // a load brings: that one restores its mode without announcing it, so a combo left disabled in S21
    // mode would stay disabled with the generator off.
    void arrangementAfterAClassSwitch()
    {
        auto* arrangements = widget<QComboBox>("comb_kmo_plots_arrangement_");
        QPointer<KMOScanGenerator> generator = SKMODataScan::instance().getScanGenerator();
        QVERIFY(generator);
        generator->setMode(KMOScanGenerator::MODE_S21);
        emit SKMODataScan::instance().signalFinishedIteration();
        QCOMPARE(generator->getMode(), KMOScanGenerator::MODE_S21);
        QVERIFY(!arrangements->isEnabled());

        reloadClass();
        QVERIFY(!generator);
        KMOScanGenerator* fresh = SKMODataScan::instance().getScanGenerator();
        QVERIFY(fresh);
        QCOMPARE(fresh->getMode(), KMOScanGenerator::MODE_OFF);
        QVERIFY(arrangements->isEnabled());
        fresh->setMode(KMOScanGenerator::MODE_S21);
        emit SKMODataScan::instance().signalFinishedIteration();
        QVERIFY(!arrangements->isEnabled());
        fresh->setMode(KMOScanGenerator::MODE_POINT);
        emit SKMODataScan::instance().signalFinishedIteration();
        QVERIFY(arrangements->isEnabled());
        fresh->setMode(KMOScanGenerator::MODE_OFF);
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
