// The mark toolbox of the two-port markers page: the shared toolbox checks on the two-port views, with
// stored traces read from files.
#include "charts/HX/EHXChartType.h"
#include "charts/HX/EHXMarkType.h"
#include "charts/HX/ZHXChartView.h"
#include "charts/HX/marks/ZHXMark.h"
#include "charts/HX/marks/ZHXMarksStore.h"
#include "core/services/HX/SHXDataScan.h"
#include "core/services/HX/ds/HXRangeSliced.h"
#include "core/services/HX/trm/HXTraceData.h"
#include "core/services/HX/trm/HXTracesStore.h"
#include "core/services/HX/trm/SHXTraces.h"
#include "ui/components/HX/HXMarkToolbox.h"

#include "support/MarkToolboxSuite.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// Gives MarkToolboxSuite the two-port types and hooks, and passes itself to MarkSuiteDefaults as
// the template argument.
struct HXToolboxTraits : MarkSuiteDefaults<HXToolboxTraits> {
    using View = ZChart::HX::ZHXChartView;
    using Mark = ZChart::HX::ZHXMark;
    using MarksStore = ZChart::HX::ZHXMarksStore;
    using Toolbox = Ui::Components::HX::HXMarkToolbox;
    using MarkType = ZChart::HX::EHXMarkType;
    using ChartType = ZChart::HX::EHXChartType;
    using Traces = ZData::HX::SHXTraces;
    using DataScan = ZData::HX::SHXDataScan;
    // The preset the suite loads for these views.
    static constexpr ZData::EDeviceClasses DEVICE_CLASS = ZData::EDeviceClasses::VNA_HX;

    // Puts each view on scan channel 1.
    static void prepareView(View& view) { view.setScanChannel(1); }

    // Written to a file of its own and read back.
    static bool addTrace(const QString& dir, int n)
    {
        // Each n gets its own file name, so several traces in one directory do not overwrite one
        // another.
        QFile file(QDir(dir).filePath(QStringLiteral("trace_%1.s1p").arg(n)));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
            return false;
        // A one-port Touchstone file: frequencies in Hz, S parameters as real and imaginary pairs,
        // 50 ohm reference, with three points from 1.4 to 1.6 GHz.
        const QByteArray text =
            "# Hz S RI R 50\n1400000000 0.2 0.1\n1500000000 0.1 0.2\n1600000000 0.3 0.1\n";
        // A short write counts as failure, so the loader never reads a partial file.
        if (file.write(text) != text.size())
            return false;
        // Closing flushes the text before the loader opens the file by name.
        file.close();
        return Traces::instance().loadTraceFile(file.fileName());
    }
};

} // namespace

// Each slot forwards to the suite, because QtTest runs only slots declared on this class, in the
// order listed; every _data slot feeds the test of the same name.
class TestHXMarkToolbox : public QObject {
    Q_OBJECT

    MarkToolboxSuite<HXToolboxTraits> _suite;

private slots:
    void initTestCase() { _suite.initTestCase(); }
    void cleanupTestCase() { _suite.cleanupTestCase(); }
    void init() { _suite.init(); }
    void showsTheMark() { _suite.showsTheMark(); }
    void deltaMark() { _suite.deltaMark(); }
    void offsetShownWhole() { _suite.offsetShownWhole(); }
    void colourWidgets() { _suite.colourWidgets(); }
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

// The moc include is needed for the Q_OBJECT class declared in this file.
QTEST_MAIN(TestHXMarkToolbox)
#include "tst_hxmarktoolbox.moc"
