// The reflectometer markers page: the shared markers page checks on the reflectometer class, with stored
// traces made in memory.
#include "charts/TQ/ETQChartType.h"
#include "charts/TQ/ETQDTFDomain.h"
#include "charts/TQ/ZTQChartConfig.h"
#include "charts/TQ/ZTQChartView.h"
#include "charts/TQ/config/TQConfigDTF.h"
#include "charts/TQ/marks/ATQMarkMove.h"
#include "charts/TQ/marks/ZTQMark.h"
#include "charts/TQ/marks/ZTQMarksStore.h"
#include "core/services/TQ/STQDataScan.h"
#include "core/services/TQ/ds/TQRangeSliced.h"
#include "core/services/TQ/trm/STQTraces.h"
#include "core/services/TQ/trm/TQTraceData.h"
#include "core/services/TQ/trm/TQTracesStore.h"
#include "ui/components/TQ/TQMarkToolbox.h"
#include "ui/controllers/TQ/PCTQMarkers.h"

#include "support/MarkersPageSuite.h"

#include <QTest>
#include <memory>

namespace {

// The traits type plugs the reflectometer page, toolbox, view, mark and service types into
// MarkersPageSuite. It derives from MarkSuiteDefaults instantiated on itself, so the base is
// written against this exact traits type.
struct TQMarkersTraits : MarkSuiteDefaults<TQMarkersTraits> {
    using Page = Controller::TQ::PCTQMarkers;
    using Toolbox = Ui::Components::TQ::TQMarkToolbox;
    using View = ZChart::TQ::ZTQChartView;
    using Mark = ZChart::TQ::ZTQMark;
    using MarksStore = ZChart::TQ::ZTQMarksStore;
    using ChartType = ZChart::TQ::ETQChartType;
    using DTFDomain = ZChart::TQ::ETQDTFDomain;
    using DataScan = ZData::TQ::STQDataScan;
    using Traces = ZData::TQ::STQTraces;
    // These are compile-time constants the shared suite reads. QUALIFIED_NAME spells out the same
    // namespace and class as the Page alias, and PAGE_TAG is its bare class name.
    static constexpr ZData::EDeviceClasses DEVICE_CLASS = ZData::EDeviceClasses::VNA_TQ;
    static constexpr const char* PREFIX = "tq";
    static constexpr const char* PAGE_TAG = "PCTQMarkers";
    static constexpr const char* QUALIFIED_NAME = "Controller::TQ::PCTQMarkers";

    // Left empty: nothing is done to the reflectometer view before the suite uses it.
    static void prepareView(View&) {}

    // A memory trace, a point every 0.5 MHz.
    static bool addGridTrace(const QString&, int)
    {
        // Both arguments are ignored. The range 1400 MHz to 1600 MHz with 401 points gives 400
        // intervals of 200 MHz / 400 = 0.5 MHz, the step the loop below writes.
        auto trace = std::make_unique<ZData::TQ::TrM::TQTraceData>(ZCore::TFrequency(1400e6),
                                                                   ZCore::TFrequency(1600e6), 401);
        // The loop runs i from 0 to 400 inclusive, which gives 401 points. The last point is
        // 1400000000 + 400 * 500000 = 1600000000 Hz. The product is formed in qint64 before the
        // quint64 cast, and every point carries the same value pair.
        for (int i = 0; i <= 400; ++i)
            trace->getData().append(
                ZData::TScanPoint{quint64(1400000000LL + qint64(i) * 500000), {0.2f, 0.1f}});
        // The name is generated while the pointer is still owned here; after the move below the
        // unique_ptr is empty.
        trace->generateMemoryName();
        // Ownership passes to the store, and the store's own result is what the suite receives.
        return Traces::instance().getTracesStore()->addTrace(std::move(trace));
    }
};

} // namespace

// Each private slot only forwards to the suite member of the same name. QtTest runs the slots as
// test functions, and each _data slot supplies the rows of the test of the same name without the
// suffix.
class TestPCTQMarkers : public QObject {
    Q_OBJECT

    MarkersPageSuite<TQMarkersTraits> _suite;

private slots:
    // QtTest calls initTestCase once before all tests, init before each test and cleanup after
    // each one.
    void initTestCase() { _suite.initTestCase(); }
    void init() { _suite.init(); }
    void cleanup() { _suite.cleanup(); }
    void rowsFollowTheSelectedView() { _suite.rowsFollowTheSelectedView(); }
    void fullAndEmptyStore() { _suite.fullAndEmptyStore(); }
    void showMarks() { _suite.showMarks(); }
    void addMark_data() { _suite.addMark_data(); }
    void addMark() { _suite.addMark(); }
    void rangeWithoutView() { _suite.rangeWithoutView(); }
    void focusOutAddsNothing() { _suite.focusOutAddsNothing(); }
    void axisLabels_data() { _suite.axisLabels_data(); }
    void axisLabels() { _suite.axisLabels(); }
    void rangeUpdate() { _suite.rangeUpdate(); }
    void seriesList() { _suite.seriesList(); }
    void seriesListWithoutView() { _suite.seriesListWithoutView(); }
    void formEntriesGoAtLoad() { _suite.formEntriesGoAtLoad(); }
    void cwModeLocksTheMenuButton() { _suite.cwModeLocksTheMenuButton(); }
    void viewUnloadedAndLoadedAgain() { _suite.viewUnloadedAndLoadedAgain(); }
    void presetSwitchAwayAndBack() { _suite.presetSwitchAwayAndBack(); }
};

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestPCTQMarkers)
#include "tst_pctqmarkers.moc"
