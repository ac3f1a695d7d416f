// The mark toolbox of the reflectometer markers page: the shared toolbox checks on the reflectometer views,
// with stored traces made in memory.
#include "charts/TQ/ETQChartType.h"
#include "charts/TQ/ETQMarkType.h"
#include "charts/TQ/ZTQChartView.h"
#include "charts/TQ/marks/ZTQMark.h"
#include "charts/TQ/marks/ZTQMarksStore.h"
#include "core/services/TQ/STQDataScan.h"
#include "core/services/TQ/ds/TQRangeSliced.h"
#include "core/services/TQ/trm/STQTraces.h"
#include "core/services/TQ/trm/TQTraceData.h"
#include "core/services/TQ/trm/TQTracesStore.h"
#include "ui/components/TQ/TQMarkToolbox.h"

#include "support/MarkToolboxSuite.h"

#include <QTest>
#include <memory>

namespace {

// Supplies the reflectometer's view, mark, store, toolbox, enum, trace and scan types to the
// shared toolbox suite, and passes itself as the template argument of MarkSuiteDefaults.
struct TQToolboxTraits : MarkSuiteDefaults<TQToolboxTraits> {
    using View = ZChart::TQ::ZTQChartView;
    using Mark = ZChart::TQ::ZTQMark;
    using MarksStore = ZChart::TQ::ZTQMarksStore;
    using Toolbox = Ui::Components::TQ::TQMarkToolbox;
    using MarkType = ZChart::TQ::ETQMarkType;
    using ChartType = ZChart::TQ::ETQChartType;
    using Traces = ZData::TQ::STQTraces;
    using DataScan = ZData::TQ::STQDataScan;
    // The device class the suite works under, so the reflectometer types are the ones in play.
    static constexpr ZData::EDeviceClasses DEVICE_CLASS = ZData::EDeviceClasses::VNA_TQ;

    // The reflectometer view needs no setup before the suite uses it.
    static void prepareView(View&) {}

    // A memory trace of three points.
    static bool addTrace(const QString&, int)
    {
        // The trace spans 1400 MHz to 1600 MHz in three points, and the data assigned below must
        // fill that span.
        auto trace = std::make_unique<ZData::TQ::TrM::TQTraceData>(ZCore::TFrequency(1400e6),
                                                                   ZCore::TFrequency(1600e6), 3);
        // The points sit at the start, middle and end of the span, 100 MHz apart, each with its
        // own pair of floats.
        trace->getData() = {ZData::TScanPoint{1400000000, {0.2f, 0.1f}},
                            ZData::TScanPoint{1500000000, {0.1f, 0.2f}},
                            ZData::TScanPoint{1600000000, {0.3f, 0.1f}}};
        // The name is made before the store takes the trace.
        trace->generateMemoryName();
        // Both parameters are ignored, so every call adds the same trace; ownership moves into the
        // singleton store and its result is returned.
        return Traces::instance().getTracesStore()->addTrace(std::move(trace));
    }
};

} // namespace

// Each slot only forwards to the suite, and QtTest runs the slots in the order declared.
class TestTQMarkToolbox : public QObject {
    Q_OBJECT

    MarkToolboxSuite<TQToolboxTraits> _suite;

private slots:
    // Runs once before all tests, while init runs before each one.
    void initTestCase() { _suite.initTestCase(); }
    void cleanupTestCase() { _suite.cleanupTestCase(); }
    void init() { _suite.init(); }
    void showsTheMark() { _suite.showsTheMark(); }
    void deltaMark() { _suite.deltaMark(); }
    void offsetShownWhole() { _suite.offsetShownWhole(); }
    void colourWidgets() { _suite.colourWidgets(); }
    // QtTest calls this to build the rows that typeField then runs once each.
    void typeField_data() { _suite.typeField_data(); }
    void typeField() { _suite.typeField(); }
    void chartTypeChange() { _suite.chartTypeChange(); }
    void referenceAndDeltaBoxes() { _suite.referenceAndDeltaBoxes(); }
    void pickColor_data() { _suite.pickColor_data(); }
    void pickColor() { _suite.pickColor(); }
    void settingsGroup() { _suite.settingsGroup(); }
    void seriesList() { _suite.seriesList(); }
    void viewGoesWhileBound() { _suite.viewGoesWhileBound(); }
    void removeAndReset() { _suite.removeAndReset(); }
};

// Creates the application object and runs every slot of the test class.
QTEST_MAIN(TestTQMarkToolbox)
#include "tst_tqmarktoolbox.moc"
