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

    static bool showTwoPoints(View& view)
    {
        return addTrace() && MarksStoreChecks::showOnLastTrace(view, ZChart::TQ::PresetServices::dataScan());
    }
};

} // namespace

class TestZTQMarksStore : public QObject {
    Q_OBJECT

    MarksStoreSuite<TQMarksStoreTraits> _suite;

private slots:
    void initTestCase() { _suite.initTestCase(); }
    void cleanupTestCase() { _suite.cleanupTestCase(); }
    void init() { _suite.init(); }
    void fullStore() { _suite.fullStore(); }
    void removalRenumbers() { _suite.removalRenumbers(); }
    void backspaceRemovesOnce() { _suite.backspaceRemovesOnce(); }
    void removalWarnings() { _suite.removalWarnings(); }
    void deltaNumbering_data() { _suite.deltaNumbering_data(); }
    void deltaNumbering() { _suite.deltaNumbering(); }
    void removingReference() { _suite.removingReference(); }
    void visibility() { _suite.visibility(); }
    void chainsOverViews() { _suite.chainsOverViews(); }
    void foreignPayloads() { _suite.foreignPayloads(); }
    void traceRemoval_data() { _suite.traceRemoval_data(); }
    void traceRemoval() { _suite.traceRemoval(); }
    void clearingTraces_data() { _suite.clearingTraces_data(); }
    void clearingTraces() { _suite.clearingTraces(); }
    void profileRoundTrip() { _suite.profileRoundTrip(); }
    void profileOfThreeMarks() { _suite.profileOfThreeMarks(); }
    void profileOfTwelveMarks() { _suite.profileOfTwelveMarks(); }
    void tableGeometry_data() { _suite.tableGeometry_data(); }
    void tableGeometry() { _suite.tableGeometry(); }
};

QTEST_MAIN(TestZTQMarksStore)
#include "tst_ztqmarksstore.moc"
