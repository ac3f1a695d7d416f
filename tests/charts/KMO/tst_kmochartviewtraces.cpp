// The series of the stored spectrum traces and of the trace holder on the chart views of the class, with
// the real traces service: following the store, the holder's store, colours, and the "Traces" items.
#include "charts/KMO/KMOTraceDataCache.h"
#include "charts/KMO/KMOTraceSeriesStore.h"
#include "charts/KMO/ZKMOChartConfig.h"
#include "charts/KMO/ZKMOChartView.h"
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MSettings.h"
#include "core/services/kmo/SKMODataScan.h"
#include "core/services/kmo/SKMOTraces.h"
#include "core/services/kmo/trm/KMOTracesStore.h"

#include "support/ChartProfile.h"
#include "support/FileBytes.h"
#include "support/KMOChartViews.h"
#include "support/PresetViews.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <memory>

using namespace ZChart::KMO;
using namespace TqsTest::ChartProfile;
using ZData::EDeviceClasses;
using ZData::KMO::SKMODataScan;
using ZData::KMO::SKMOTraces;
using ZData::KMO::DS::KMOScanPoint;
using ZData::KMO::TrM::KMOTraceData;
using ZData::KMO::TrM::KMOTracesStore;

namespace {

SKMOTraces& traces()
{
    return SKMOTraces::instance();
}

KMOTracesStore& store()
{
    return *traces().getTracesStore();
}

// A memory trace of the given levels at 100, 101, ... MHz.
std::unique_ptr<KMOTraceData> memoryTrace(const QVector<float>& levels)
{
    auto trace =
        std::make_unique<KMOTraceData>(ZCore::TFrequency(), ZCore::TFrequency(), quint32(levels.size()));
    for (int i = 0; i < levels.size(); ++i)
        trace->getData().append(KMOScanPoint{100.0f + float(i), levels[i]});
    trace->setMemoryName();
    return trace;
}

// A one-point trace file at 100 MHz.
QString writeTrace(const QString& path, int level)
{
    const QByteArray bytes =
        QStringLiteral("!Start (Hz):      100000000.000000\n!Stop (Hz):       100000000.000000\n"
                       "!Points:          1\n!Bandwidth (Hz):  10\n!Data:\n# Hz S RI R 0\n"
                       "100000000\t%1.000000\t\n")
            .arg(level)
            .toLatin1();
    return TqsTest::writeFileBytes(path, bytes) ? path : QString();
}

const ZData::Abstract::ATraceData* traceOf(const ZKMOChartView& view, int index)
{
    const KMOTraceDataCache* cache = view.getTraceDataCache(index);
    return cache ? cache->getTraceData() : nullptr;
}

} // namespace

class TestKMOChartViewTraces : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;
    std::unique_ptr<PresetViews<ZKMOChartView>> _views;

    ZKMOChartView& view(int index = 0) { return _views->at(index); }

    // Every entry of the view names the trace of the same entry of the store, cache and store alike.
    static void checkInStep(const ZKMOChartView& v)
    {
        QCOMPARE(v.getTraceSeriesCount(), store().getTracesCount());
        for (int i = 0; i < v.getTraceSeriesCount(); ++i) {
            QVERIFY(v.getTraceSeriesStore(i));
            QCOMPARE(traceOf(v, i), store().getTraceData(i));
        }
        QVERIFY(!v.getTraceDataCache(v.getTraceSeriesCount()));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        _views = TqsTest::KMOCharts::initViews(_dir);
        QVERIFY(_views);
        for (int index = 0; index < 4; ++index)
            view(index).resize(640, 480);
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::KMO);
        QVERIFY(traces().getTracesStore());
        SKMODataScan::instance().setShownData({QPointF(100.0, -80.0), QPointF(101.0, -75.0)});
    }

    void cleanupTestCase()
    {
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        ZCore::MSettings::instance().unloadSettings();
    }

    void init()
    {
        setLoadedList({});
        QVERIFY(setCorner(0, QStringLiteral("chart_type: 0\n")));
        restore();
        QVERIFY(view().isTraceSeriesRestored());
        QCOMPARE(view().getTraceSeriesCount(), 0);
    }

    // Two traces and a holder; trace 0 removed, the holder replaced, the traces cleared. The holder's
    // series stays off the chart; the caches keep in step with the stores throughout.
    void tracesAndHolder()
    {
        ZKMOChartView& v = view();
        QSignalSpy loaded(&v, &ZKMOChartView::signalLoadedTrace);
        QVERIFY(store().addTrace(memoryTrace({-50.0f, -40.0f})));
        QVERIFY(store().addTrace(memoryTrace({-30.0f, -20.0f, -25.0f})));
        traces().createTraceHolder();
        QCOMPARE(loaded.count(), 2);
        checkInStep(v);
        KMOTraceSeriesStore* holder = v.getHolderSeriesStore();
        QCOMPARE(holder, v.getTraceSeriesStore(2));
        QVERIFY(!holder->getLineSeries()->chart());
        QCOMPARE(v.getTraceSeriesStore(0)->getLineSeries()->chart(), v.chart());
        QCOMPARE(v.getTraceSeriesStore(0)->getSeriesColor(), ZKMOChartView::paletteColor(1));
        QCOMPARE(v.getTraceSeriesStore(1)->getSeriesColor(), ZKMOChartView::paletteColor(2));
        // The scan series is drawn above the traces.
        QCOMPARE(v.chart()->series().last(), v.getScanSeries());
        QVERIFY(v.isValidSeriesIdx(3));
        QVERIFY(!v.isValidSeriesIdx(4));
        QCOMPARE(v.getSeriesMinMaxIndexes().size(), 4);
        QCOMPARE(v.getSeriesMinMaxIndexes().at(2), std::make_pair(0, 1));

        QSignalSpy removing(&v, &ZKMOChartView::signalRemovingTrace);
        QSignalSpy removed(&v, &ZKMOChartView::signalRemovedTrace);
        store().removeTrace(0);
        QCOMPARE(removing.count(), 1);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.at(0).at(0).toInt(), 0);
        checkInStep(v);
        QCOMPARE(v.getHolderSeriesStore(), holder);
        QCOMPARE(v.getTraceSeriesStore(0)->getSeriesColor(), ZKMOChartView::paletteColor(1));
        QCOMPARE(v.getSeriesMinMaxIndexes().size(), 3);
        QCOMPARE(v.getSeriesMinMaxIndexes().at(1), std::make_pair(0, 1));

        // A second holder without the first one's removal: the view keeps one holder store and only its
        // cache.
        traces().createTraceHolder();
        QCOMPARE(v.getTraceSeriesCount(), 2);
        QVERIFY(v.getHolderSeriesStore() != holder);
        QCOMPARE(v.getHolderSeriesStore(), v.getTraceSeriesStore(1));
        QCOMPARE(traceOf(v, 1), traces().getTraceHolder());
        QVERIFY(!v.getTraceDataCache(2));
        QVERIFY(!v.getHolderSeriesStore()->getLineSeries()->chart());

        QSignalSpy clearing(&v, &ZKMOChartView::signalClearingTraces);
        v.setMarkSeriesIdx(2);
        store().clearTraces();
        QCOMPARE(clearing.count(), 1);
        QCOMPARE(v.getTraceSeriesCount(), 0);
        QVERIFY(!v.getTraceDataCache(0));
        QVERIFY(!v.getHolderSeriesStore());
        QCOMPARE(v.getMarkSeriesIdx(), quint16(0));
        QCOMPARE(v.chart()->series().size(), 2);
        QCOMPARE(v.getSeriesMinMaxIndexes().size(), 1);

        // A holder after the clearing gets a store of its own.
        traces().createTraceHolder();
        QVERIFY(v.getHolderSeriesStore());
        checkInStep(v);
    }

    // The holder removed, a new holder, then a trace after it and that trace removed: the new holder's
    // store keeps its own cache and is drawn again from it.
    void removalAfterAReplacedHolder()
    {
        ZKMOChartView& v = view();
        QVERIFY(store().addTrace(memoryTrace({-50.0f})));
        traces().createTraceHolder();
        traces().removeTraceHolder();
        QVERIFY(!v.getHolderSeriesStore());
        checkInStep(v);
        traces().createTraceHolder();
        QVERIFY(store().addTrace(memoryTrace({-60.0f, -70.0f})));
        checkInStep(v);
        store().removeTrace(2);
        checkInStep(v);
        QCOMPARE(v.getHolderSeriesStore(), v.getTraceSeriesStore(1));
        // Redraws every trace from its cache; the holder's series stays off the chart.
        v.slotConfigChanged();
        QVERIFY(!v.getHolderSeriesStore()->getLineSeries()->chart());
        QCOMPARE(v.getTraceSeriesStore(0)->getLineSeries()->count(), 1);
    }

    // Only between the view's restore and the traces service's restore are the announcements followed;
    // a loaded holder clears the hold series in any case.
    void announcementsOutsideTheWindow()
    {
        ZKMOChartView& v = view();
        QVERIFY(store().addTrace(memoryTrace({-50.0f})));
        v.slotTracesRestoringSettings();
        QVERIFY(!v.isTraceSeriesRestored());
        QCOMPARE(v.getTraceSeriesCount(), 0);
        QVERIFY(store().addTrace(memoryTrace({-60.0f})));
        v.getHoldSeries()->append(100.0, -10.0);
        traces().createTraceHolder();
        QCOMPARE(v.getTraceSeriesCount(), 0);
        QCOMPARE(v.getHoldSeries()->count(), 0);
        store().removeTrace(0);
        QCOMPARE(v.getTraceSeriesCount(), 0);
    }

    // New marks keep following their trace; those of the removed trace go to the scan series.
    void markSeriesOnRemoval_data()
    {
        QTest::addColumn<int>("followed");
        QTest::addColumn<int>("removed");
        QTest::addColumn<int>("expected");
        QTest::newRow("trace 2, trace 0 removed") << 3 << 0 << 2;
        QTest::newRow("trace 0, trace 0 removed") << 1 << 0 << 0;
        QTest::newRow("trace 0, trace 2 removed") << 1 << 2 << 1;
        QTest::newRow("scan, trace 1 removed") << 0 << 1 << 0;
    }

    void markSeriesOnRemoval()
    {
        QFETCH(int, followed);
        QFETCH(int, removed);
        QFETCH(int, expected);
        ZKMOChartView& v = view();
        for (int i = 0; i < 3; ++i)
            QVERIFY(store().addTrace(memoryTrace({-50.0f})));
        v.setMarkSeriesIdx(quint16(followed));
        store().removeTrace(removed);
        QCOMPARE(v.getMarkSeriesIdx(), quint16(expected));
    }

    // Six traces, the second without points: the others take the trace colours in order, and hiding all
    // of them reaches every store.
    void coloursSkipEmptyTraces()
    {
        ZKMOChartView& v = view();
        for (int i = 0; i < 6; ++i)
            QVERIFY(store().addTrace(memoryTrace(i == 1 ? QVector<float>{} : QVector<float>{-50.0f})));
        QVERIFY(v.getTraceSeriesStore(1)->isSeriesEmpty());
        const QStringList expected{"#2face8", "#eb8817", "#ec5eff", "#00e5bb", "#8500e5"};
        QStringList colours;
        for (int i = 0; i < 6; ++i)
            if (i != 1)
                colours << v.getTraceSeriesStore(i)->getSeriesColor().name();
        QCOMPARE(colours, expected);

        QSignalSpy hidden(v.getTraceSeriesStore(5), &KMOTraceSeriesStore::signalChangedSeriesVisibility);
        v.setTracesVisible(false);
        QCOMPARE(hidden.count(), 1);
        for (int i = 0; i < 6; ++i)
            QVERIFY(!v.getTraceSeriesStore(i)->isSeriesVisible());
    }

    // A listed file that failed to load again leaves a gap in "Traces": its item is skipped, so the
    // others reach their own series; surplus items are ignored; the save writes the files' items only.
    void tracesArrayKeepsItsItemsAligned()
    {
        const QString a = writeTrace(_dir.filePath(QStringLiteral("a.s1p")), -10);
        const QString c = writeTrace(_dir.filePath(QStringLiteral("c.s1p")), -30);
        QVERIFY(!a.isEmpty() && !c.isEmpty());
        setLoadedList({a, _dir.filePath(QStringLiteral("gone.s1p")), c});
        QVERIFY(setCorner(0, QStringLiteral("chart_type: 0\nTraces:\n  0:\n    is_visible: false\n"
                                            "  1:\n    is_visible: false\n  2:\n    is_visible: true\n"
                                            "  3:\n    is_visible: false\n")));
        restore();
        ZKMOChartView& v = view();
        QCOMPARE(traces().getIgnoredTraceIndexes(), QVector<quint16>{1});
        QCOMPARE(v.getTraceSeriesCount(), 2);
        QVERIFY(!v.getTraceSeriesStore(0)->isSeriesVisible());
        QVERIFY(v.getTraceSeriesStore(1)->isSeriesVisible());

        QVERIFY(store().addTrace(memoryTrace({-50.0f})));
        save();
        const YAML::Node saved = corner(0)["Traces"];
        QCOMPARE(int(saved.size()), 2);
        QCOMPARE(saved[0]["is_visible"].as<bool>(), false);
        QCOMPARE(saved[1]["is_visible"].as<bool>(), true);

        // Without a trace in a file there is no array.
        store().removeTrace(1);
        store().removeTrace(0);
        save();
        QVERIFY(!corner(0)["Traces"]);
    }
};

QTEST_MAIN(TestKMOChartViewTraces)
#include "tst_kmochartviewtraces.moc"
