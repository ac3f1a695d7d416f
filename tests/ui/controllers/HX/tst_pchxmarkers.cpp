// The two-port markers page: the shared markers page checks on the two-port class, with stored traces
// read from files.
#include "charts/HX/EHXChartType.h"
#include "charts/HX/EHXDTFDomain.h"
#include "charts/HX/ZHXChartConfig.h"
#include "charts/HX/ZHXChartView.h"
#include "charts/HX/config/HXConfigDTF.h"
#include "charts/HX/marks/AHXMarkMove.h"
#include "charts/HX/marks/ZHXMark.h"
#include "charts/HX/marks/ZHXMarksStore.h"
#include "core/services/HX/SHXDataScan.h"
#include "core/services/HX/ds/HXRangeSliced.h"
#include "core/services/HX/trm/HXTraceData.h"
#include "core/services/HX/trm/HXTracesStore.h"
#include "core/services/HX/trm/SHXTraces.h"
#include "ui/components/HX/HXMarkToolbox.h"
#include "ui/controllers/HX/PCHXMarkers.h"

#include "support/MarkersPageSuite.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// Traits that hand the shared MarkersPageSuite the two-port types it drives: the page, toolbox,
// chart view, marks, store, chart and domain enums, and the scan and traces services. They also
// give the device class, the object-name prefix and the page's tag and qualified name.
struct HXMarkersTraits : MarkSuiteDefaults<HXMarkersTraits> {
    using Page = Controller::HX::PCHXMarkers;
    using Toolbox = Ui::Components::HX::HXMarkToolbox;
    using View = ZChart::HX::ZHXChartView;
    using Mark = ZChart::HX::ZHXMark;
    using MarksStore = ZChart::HX::ZHXMarksStore;
    using ChartType = ZChart::HX::EHXChartType;
    using DTFDomain = ZChart::HX::EHXDTFDomain;
    using DataScan = ZData::HX::SHXDataScan;
    using Traces = ZData::HX::SHXTraces;
    // The preset class the suite is expected to load, so that the two-port page and its views
    // exist.
    static constexpr ZData::EDeviceClasses DEVICE_CLASS = ZData::EDeviceClasses::VNA_HX;
    static constexpr const char* PREFIX = "hx";
    static constexpr const char* PAGE_TAG = "PCHXMarkers";
    static constexpr const char* QUALIFIED_NAME = "Controller::HX::PCHXMarkers";

    // Called on each view before the suite uses it; the view is bound to scan channel 1.
    static void prepareView(View& view) { view.setScanChannel(1); }

    // A reflection trace file, a point every 0.5 MHz, read back.
    static bool addGridTrace(const QString& dir, int n)
    {
        // The file is named grid_<n>.s1p, so calls with different n write separate files in dir,
        // and a repeated n overwrites the earlier file.
        QFile file(QDir(dir).filePath(QStringLiteral("grid_%1.s1p").arg(n)));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
            return false;
        // Touchstone option line: frequencies in Hz, S-parameters as real and imaginary pairs, 50
        // ohm reference.
        QByteArray text = "# Hz S RI R 50\n";
        // 401 points with the same value 0.2 + 0.1j each: i = 0 gives 1400000000 Hz and i = 400
        // gives 1400000000 + 400 × 500000 = 1600000000 Hz, so the trace covers 1.4 to 1.6 GHz.
        for (int i = 0; i <= 400; ++i)
            text += QByteArray::number(1400000000LL + qint64(i) * 500000) + " 0.2 0.1\n";
        // A short write returns false before anything is handed to the traces service.
        if (file.write(text) != text.size())
            return false;
        // Closed first so the whole text is on disk before the service reads the file by name.
        file.close();
        // The result is whatever the traces service reports for loading this file into its store.
        return Traces::instance().loadTraceFile(file.fileName());
    }
};

} // namespace

// Each slot forwards to the suite with the same name. QtTest runs initTestCase once, init and
// cleanup around every test, and an _data slot's rows before its test, so the suite sees the usual
// fixture order.
class TestPCHXMarkers : public QObject {
    Q_OBJECT

    MarkersPageSuite<HXMarkersTraits> _suite;

private slots:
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

QTEST_MAIN(TestPCHXMarkers)
#include "tst_pchxmarkers.moc"
