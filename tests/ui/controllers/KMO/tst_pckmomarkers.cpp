// The spectrum markers page: the shared markers page checks on the spectrum class, each view on its own
// scan range, with stored traces made in memory.
#include "ui/controllers/KMO/PCKMOMarkers.h"

#include "support/KMOMarkSuiteTraits.h"
#include "support/MarkersPageSuite.h"

#include <QTest>
#include <memory>

namespace {

struct KMOMarkersTraits : KMOMarkSuiteTraits<KMOMarkersTraits> {
    using Page = Controller::KMO::PCKMOMarkers;
    // No distance-to-fault chart: the checks that use it are not forwarded.
    using DTFDomain = void;
    static constexpr const char* PREFIX = "kmo";
    static constexpr const char* PAGE_TAG = "PCKMOMarkers";
    static constexpr const char* QUALIFIED_NAME = "Controller::KMO::PCKMOMarkers";

    // A point every 0.5 MHz.
    static bool addGridTrace(const QString&, int) { return addMemoryTrace(400); }
};

} // namespace

class TestPCKMOMarkers : public QObject {
    Q_OBJECT

    MarkersPageSuite<KMOMarkersTraits> _suite;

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
    void rangeUpdate() { _suite.rangeUpdate(); }
    void seriesList() { _suite.seriesList(); }
    void seriesListWithoutView() { _suite.seriesListWithoutView(); }
    void formEntriesGoAtLoad() { _suite.formEntriesGoAtLoad(); }
    void holderEntry() { _suite.holderEntry(); }
    void viewUnloadedAndLoadedAgain() { _suite.viewUnloadedAndLoadedAgain(); }
    void presetSwitchAwayAndBack() { _suite.presetSwitchAwayAndBack(); }
};

QTEST_MAIN(TestPCKMOMarkers)
#include "tst_pckmomarkers.moc"
