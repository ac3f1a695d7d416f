// The marks store and marks table of the four two-port chart views: the shared marks store checks on the
// two-port class, with S11 memory traces.
#include "charts/HX/HXPresetServices.h"
#include "charts/HX/ZHXChartView.h"
#include "charts/HX/marks/ZHXMark.h"
#include "charts/HX/marks/ZHXMarkState.h"
#include "charts/HX/marks/ZHXMarksStore.h"
#include "charts/HX/marks/ZHXMarksTable.h"
#include "charts/TQ/marks/ZTQMarksStore.h"
#include "core/services/HX/SHXDataScan.h"
#include "core/services/HX/ds/HXRangeSliced.h"
#include "core/services/HX/trm/HXTraceData.h"
#include "core/services/HX/trm/HXTracesStore.h"
#include "core/services/HX/trm/SHXTraces.h"

#include "support/MarksStoreSuite.h"

#include <QTest>

namespace {

struct HXMarksStoreTraits {
    using View = ZChart::HX::ZHXChartView;
    using MarksStore = ZChart::HX::ZHXMarksStore;
    using MarksTable = ZChart::HX::ZHXMarksTable;
    using OtherModeStore = ZChart::TQ::ZTQMarksStore;
    static constexpr ZData::EDeviceClasses DEVICE_CLASS = ZData::EDeviceClasses::VNA_HX;
    static constexpr const char* STORE_TAG = "ZHXMarksStore";
    static constexpr bool CHAINED_IN_PROFILE = true;
    static constexpr int TABLE_WIDTH_CHARS = 22;

    static ZData::HX::TrM::HXTracesStore& traces()
    {
        return *ZData::HX::SHXTraces::instance().getTracesStore();
    }

    // A memory trace of two S11 points over 1 .. 2 GHz.
    static bool addTrace()
    {
        auto trace =
            std::make_unique<ZData::HX::TrM::HXTraceData>(ZCore::TFrequency(1e9), ZCore::TFrequency(2e9), 2);
        trace->setChannelCount(1);
        trace->getChannelData(1) = {{1000000000, {0.1f, 0.2f}}, {2000000000, {0.3f, 0.1f}}};
        trace->setMemoryName();
        return traces().addTrace(std::move(trace));
    }

    static void setNewMarksSeries(View& view, quint16 series_idx) { view.setMarksSeriesIndex(series_idx); }
    static int traceSeriesCount(View& view) { return view.traceSeriesCount(); }
    static QColor lastPaletteColour() { return QColor(200, 141, 134); }

    static void setLiveRange(View& view, double start_mhz, double stop_mhz, quint32 points)
    {
        MarksStoreChecks::setLiveRange(view, ZChart::HX::PresetServices::dataScan(), start_mhz, stop_mhz,
                                       points);
    }

    static bool showTwoPoints(View& view)
    {
        return addTrace() && MarksStoreChecks::showOnLastTrace(view, ZChart::HX::PresetServices::dataScan());
    }
};

} // namespace

class TestZHXMarksStore : public MarksStoreTests {
    Q_OBJECT

    MarksStoreSuite<HXMarksStoreTraits> _suite;

public:
    TestZHXMarksStore() : MarksStoreTests(_suite) {}

private slots:
    // Chained marks are linked by number: removing chained mark 1 unchains mark 1 of every view; the mark
    // that moves into place 1 still carries number 2 when the record comes, so it stays chained.
    void chainedRemovalByNumber()
    {
        _suite.removeChainedMark(3, 3, {1, 2}, 1);
        QCOMPARE(_suite.chainedOf(_suite.store(0)), (QList<bool>{false, true}));
        QCOMPARE(_suite.store(0).getMark(1)->getNumber(), quint16(1));
        QCOMPARE(_suite.chainedOf(_suite.store(1)), (QList<bool>{false, false, true}));
        for (int index = 0; index < 4; ++index)
            QCOMPARE(_suite.store(index).getChained(), QSet<quint16>{2});
    }
};

QTEST_MAIN(TestZHXMarksStore)
#include "tst_zhxmarksstore.moc"
