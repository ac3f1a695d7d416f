// The marks store and marks table of the four reflectometer chart views: the shared marks store checks on
// the reflectometer class, with memory traces.
#include "charts/HX/marks/ZHXMarksStore.h"
#include "charts/TQ/TQPresetServices.h"
#include "charts/TQ/ZTQChartView.h"
#include "charts/TQ/marks/ZTQMark.h"
#include "charts/TQ/marks/ZTQMarkState.h"
#include "charts/TQ/marks/ZTQMarksStore.h"
#include "charts/TQ/marks/ZTQMarksTable.h"
#include "core/services/TQ/STQDataScan.h"
#include "core/services/TQ/ds/TQRangeSliced.h"
#include "core/services/TQ/trm/STQTraces.h"
#include "core/services/TQ/trm/TQTraceData.h"
#include "core/services/TQ/trm/TQTracesStore.h"

#include "support/MarksStoreSuite.h"

#include <QTest>

namespace {

// Traits that MarksStoreSuite takes as its parameter, giving it the reflectometer view, store,
// table and other-mode store types, plus the hooks it calls to set up traces and ranges.
struct TQMarksStoreTraits {
    using View = ZChart::TQ::ZTQChartView;
    using MarksStore = ZChart::TQ::ZTQMarksStore;
    using MarksTable = ZChart::TQ::ZTQMarksTable;
    using OtherModeStore = ZChart::HX::ZHXMarksStore;
    static constexpr ZData::EDeviceClasses DEVICE_CLASS = ZData::EDeviceClasses::VNA_TQ;
    static constexpr const char* STORE_TAG = "ZTQMarksStore";
    static constexpr bool CHAINED_IN_PROFILE = true;
    static constexpr int TABLE_WIDTH_CHARS = 22;

    // Dereferences the store pointer without a check, so the traces resources must already be
    // loaded before any hook that reaches this runs.
    static ZData::TQ::TrM::TQTracesStore& traces()
    {
        return *ZData::TQ::STQTraces::instance().getTracesStore();
    }

    // A memory trace of two points over 1 .. 2 GHz.
    static bool addTrace()
    {
        // The trace declares two points over 1 GHz .. 2 GHz, and exactly two scan points are put
        // into it below, so the declared and held counts match.
        auto trace =
            std::make_unique<ZData::TQ::TrM::TQTraceData>(ZCore::TFrequency(1e9), ZCore::TFrequency(2e9), 2);
        trace->getData() = {{1000000000, {0.1f, 0.2f}}, {2000000000, {0.3f, 0.1f}}};
        // Gives the trace its memory name before the store takes ownership of it through the move.
        trace->generateMemoryName();
        // Returns false when the store refuses the trace, so callers can stop before showing
        // anything.
        return traces().addTrace(std::move(trace));
    }

    static void setNewMarksSeries(View& view, quint16 series_idx) { view.setMarksSeriesIndex(series_idx); }
    static int traceSeriesCount(View& view) { return view.traceSeriesCount(); }
    static QColor lastPaletteColour() { return QColor(200, 141, 134); }

    static void setLiveRange(View& view, double start_mhz, double stop_mhz, quint32 points)
    {
        // Start and stop are given in MHz and passed on together with the preset's data scan.
        MarksStoreChecks::setLiveRange(view, ZChart::TQ::PresetServices::dataScan(), start_mhz, stop_mhz,
                                       points);
    }

    static bool showTwoPoints(View& view)
    {
        // The && short-circuits, so if the trace is not added, nothing is shown and the result is
        // false.
        return addTrace() && MarksStoreChecks::showOnLastTrace(view, ZChart::TQ::PresetServices::dataScan());
    }
};

} // namespace

class TestZTQMarksStore : public MarksStoreTests {
    Q_OBJECT

    MarksStoreSuite<TQMarksStoreTraits> _suite;

public:
    TestZTQMarksStore() : MarksStoreTests(_suite) {}

private slots:
    // Each row gives the mark counts of view 0 (own) and view 1 (other), the numbers chained in
    // both, and the number removed from view 0. It then gives the chained flags left in each view
    // and the chained number set every store should report.
    void chainedRemoval_data()
    {
        QTest::addColumn<int>("own");
        QTest::addColumn<int>("other");
        QTest::addColumn<QList<int>>("chained");
        QTest::addColumn<int>("removed");
        QTest::addColumn<QList<bool>>("own_after");
        QTest::addColumn<QList<bool>>("other_after");
        QTest::addColumn<QList<int>>("numbers_after");
        // With {1, 2} chained and 1 removed, own mark 2 slides to place 1 and is unchained. Other
        // mark 1 is unchained while other mark 2 keeps its chain, so only number 2 remains.
        QTest::newRow("middle, the next one chained")
            << 3 << 3 << QList<int>{1, 2} << 1 << QList<bool>{false, false} << QList<bool>{false, false, true}
            << QList<int>{2};
        QTest::newRow("middle, the next one plain")
            << 3 << 3 << QList<int>{1} << 1 << QList<bool>{false, false} << QList<bool>{false, false, false}
            << QList<int>{};
        QTest::newRow("first, the next one chained")
            << 3 << 3 << QList<int>{0, 1} << 0 << QList<bool>{false, false} << QList<bool>{false, true, false}
            << QList<int>{1};
        QTest::newRow("last") << 3 << 3 << QList<int>{2} << 2 << QList<bool>{false, false}
                              << QList<bool>{false, false, false} << QList<int>{};
        // The other view has only mark 0, which was never chained. Removing 1 leaves it as it was,
        // and number 2 survives through the own view.
        QTest::newRow("the other view has fewer marks")
            << 3 << 1 << QList<int>{1, 2} << 1 << QList<bool>{false, false} << QList<bool>{false}
            << QList<int>{2};
    }

    // Chained markers are linked by index: removing chained marker n unchains marker n of every other
    // view and, in its own view, the marker that moves into place n.
    void chainedRemoval()
    {
        QFETCH(int, own);
        QFETCH(int, other);
        QFETCH(QList<int>, chained);
        QFETCH(int, removed);
        QFETCH(QList<bool>, own_after);
        QFETCH(QList<bool>, other_after);
        QFETCH(QList<int>, numbers_after);
        _suite.removeChainedMark(own, other, chained, removed);
        // Turns the expected list into a set so that the comparison ignores order.
        QSet<quint16> numbers;
        for (int number : numbers_after)
            numbers.insert(quint16(number));
        QCOMPARE(_suite.chainedOf(_suite.store(0)), own_after);
        QCOMPARE(_suite.chainedOf(_suite.store(1)), other_after);
        // All four stores, including views 2 and 3 that hold no marks here, must report the same
        // chained number set.
        for (int index = 0; index < 4; ++index)
            QCOMPARE(_suite.store(index).getChained(), numbers);
    }
};

QTEST_MAIN(TestZTQMarksStore)
#include "tst_ztqmarksstore.moc"
