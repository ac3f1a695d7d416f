// A combo's choice applied between two iterations of a scan, on the spectrum data scan service: the
// combo is held until the iteration ends, the work runs once, the scan resumes; a cancelled change never
// runs and gives its combo back.
#include "core/services/kmo/SKMODataScan.h"
#include "ui/controllers/abstract/ZComboChange.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using Controller::Abstract::ZComboChange;
using ZData::KMO::EKMORangeNo;
using ZData::KMO::SKMODataScan;

namespace {

SKMODataScan& scan()
{
    return SKMODataScan::instance();
}

void nextIteration()
{
    emit scan().signalPreparingNextIteration();
    if (scan().isPaused())
        emit scan().signalFinishedIteration();
}

} // namespace

class TestZComboChange : public QObject {
    Q_OBJECT

    std::unique_ptr<QComboBox> _combo;
    int _runs = 0;

    void start(ZComboChange& change)
    {
        change.start(
            &scan(), this, _combo.get(), [this] { ++_runs; }, EKMORangeNo::FIRST);
    }

private slots:
    void init()
    {
        _combo = std::make_unique<QComboBox>();
        _runs = 0;
    }

    void pausedAppliesAtOnceAndResumes()
    {
        scan().setScanPause(true, false);
        ZComboChange change;
        start(change);
        QCOMPARE(_runs, 1);
        QVERIFY(!change.isPending());
        QVERIFY(_combo->isEnabled());
        QVERIFY(!scan().isPaused());
    }

    void scanningWaitsForTheIteration()
    {
        scan().setScanPause(false, false);
        ZComboChange change;
        start(change);
        QCOMPARE(_runs, 0);
        QVERIFY(!_combo->isEnabled());
        nextIteration();
        QCOMPARE(_runs, 1);
        QVERIFY(_combo->isEnabled());
        QVERIFY(!scan().isPaused());
        // Once only.
        scan().setScanPause(true, false);
        nextIteration();
        QCOMPARE(_runs, 1);
    }

    void cancelGivesTheComboBack_data()
    {
        QTest::addColumn<bool>("destroyed");
        QTest::newRow("cancelled") << false;
        QTest::newRow("destroyed") << true;
    }

    // The owner's unload: the combo comes back, the work never runs, and the rewind it asked for goes
    // with it: the next iteration neither pauses the scan nor ends.
    void cancelGivesTheComboBack()
    {
        QFETCH(bool, destroyed);
        scan().setScanPause(false, false);
        auto change = std::make_unique<ZComboChange>();
        start(*change);
        QVERIFY(scan().isIterationEndPending());
        if (destroyed) {
            change.reset();
        } else {
            change->cancel();
            QVERIFY(!change->isPending());
        }
        QVERIFY(_combo->isEnabled());
        QVERIFY(!scan().isIterationEndPending());
        QSignalSpy finished(&scan(), &SKMODataScan::signalFinishedIteration);
        nextIteration();
        QCOMPARE(_runs, 0);
        QVERIFY(!scan().isPaused());
        QCOMPARE(finished.count(), 0);
    }

    // A second choice replaces the first; a combo gone meanwhile is not touched.
    void laterChoiceAndLostCombo()
    {
        scan().setScanPause(false, false);
        ZComboChange change;
        start(change);
        start(change);
        _combo.reset();
        nextIteration();
        QCOMPARE(_runs, 1);
    }
};

QTEST_MAIN(TestZComboChange)
#include "tst_zcombochange.moc"
