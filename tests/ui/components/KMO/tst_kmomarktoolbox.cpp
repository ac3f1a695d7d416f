// The mark toolbox of the spectrum markers page: the shared toolbox checks on the spectrum views, with
// stored traces made in memory and the trace holder of a hold mode.
#include "support/KMOMarkSuiteTraits.h"
#include "support/MarkToolboxSuite.h"

#include <QTest>
#include <memory>

namespace {

struct KMOToolboxTraits : KMOMarkSuiteTraits<KMOToolboxTraits> {
    // Three points.
    static bool addTrace(const QString&, int) { return addMemoryTrace(2); }
};

} // namespace

class TestKMOMarkToolbox : public QObject {
    Q_OBJECT

    MarkToolboxSuite<KMOToolboxTraits> _suite;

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
    void referenceAndDeltaBoxes() { _suite.referenceAndDeltaBoxes(); }
    void pickColor_data() { _suite.pickColor_data(); }
    void pickColor() { _suite.pickColor(); }
    void settingsGroup() { _suite.settingsGroup(); }
    void seriesList() { _suite.seriesList(); }
    void holderEntry() { _suite.holderEntry(); }
    void viewGoesWhileBound() { _suite.viewGoesWhileBound(); }
    void removeAndReset() { _suite.removeAndReset(); }
};

QTEST_MAIN(TestKMOMarkToolbox)
#include "tst_kmomarktoolbox.moc"
