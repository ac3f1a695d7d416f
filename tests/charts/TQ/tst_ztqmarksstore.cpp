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

struct TQMarksStoreTraits {
    using View = ZChart::TQ::ZTQChartView;
    using MarksStore = ZChart::TQ::ZTQMarksStore;
    using MarksTable = ZChart::TQ::ZTQMarksTable;
    using OtherModeStore = ZChart::HX::ZHXMarksStore;
    static constexpr ZData::EDeviceClasses DEVICE_CLASS = ZData::EDeviceClasses::VNA_TQ;
    static constexpr const char* STORE_TAG = "ZTQMarksStore";
    static constexpr int TABLE_WIDTH_CHARS = 22;

    static ZData::TQ::TrM::TQTracesStore& traces()
    {
        return *ZData::TQ::STQTraces::instance().getTracesStore();
    }

    // A memory trace of two points over 1 .. 2 GHz.
    static bool addTrace()
    {
        auto trace =
            std::make_unique<ZData::TQ::TrM::TQTraceData>(ZCore::TFrequency(1e9), ZCore::TFrequency(2e9), 2);
        trace->getData() = {{1000000000, {0.1f, 0.2f}}, {2000000000, {0.3f, 0.1f}}};
        trace->generateMemoryName();
        return traces().addTrace(std::move(trace));
    }

    static void setNewMarksSeries(View& view, quint16 series_idx) { view.setMarksSeriesIndex(series_idx); }
    static int traceSeriesCount(View& view) { return view.traceSeriesCount(); }
    static QColor lastPaletteColour() { return QColor(200, 141, 134); }

    static void setLiveRange(View& view, double start_mhz, double stop_mhz, quint32 points)
    {
        MarksStoreChecks::setLiveRange(view, ZChart::TQ::PresetServices::dataScan(), start_mhz, stop_mhz,
                                       points);
    }

    static bool showTwoPoints(View& view)
    {
        return addTrace() && MarksStoreChecks::showOnLastTrace(view, ZChart::TQ::PresetServices::dataScan());
    }
};

} // namespace

class TestZTQMarksStore : public MarksStoreTests {
    Q_OBJECT

    MarksStoreSuite<TQMarksStoreTraits> _suite;

public:
    TestZTQMarksStore() : MarksStoreTests(_suite) {}
};

QTEST_MAIN(TestZTQMarksStore)
#include "tst_ztqmarksstore.moc"
