/*
 * Tests the pause state and the scan-loop decision of ASDataScan through FakeScan, which records
 * each slot call with the pause flag it sees. pauseMatrix sends either setScanPause (system path,
 * with an emit flag) or setUserScanPause (user path) to a paused or running scan. It checks which
 * slot is called and which of signalScanPause and signalUserScanPause fire. scanLoop checks what
 * continueScanLoop returns and the order of the three loop signals. A scan starts paused, so a
 * running state is reached by a quiet system resume before the spies attach.
 */
#include "core/services/abstract/ASDataScan.h"

#include "support/LogCapture.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Records every slot call with the pause flag the slot sees.
class FakeScan : public ZData::Abstract::ASDataScan {
public:
    QString tag() const override { return QStringLiteral("FakeScan"); }

    // The rows expect "start paused=0" and "stop paused=1", so the flag already holds the new
    // state when the slot runs.
    void slotStart() override { calls << QStringLiteral("start paused=%1").arg(isPaused()); }
    void slotStop() override { calls << QStringLiteral("stop paused=%1").arg(isPaused()); }
    void slotResetScan() override { calls << QStringLiteral("reset"); }

    bool checkLoop(bool pass_completed) { return continueScanLoop(pass_completed); }

    QStringList calls;
};

// Joins the first argument of each recorded emission as 0 or 1 with spaces: a pause then a resume
// gives "1 0", and no emission gives an empty string.
QString boolList(const QSignalSpy& spy)
{
    QStringList values;
    for (const QList<QVariant>& arguments : spy)
        values << QString::number(arguments.at(0).toBool());
    return values.join(' ');
}

} // namespace

class TestDataScan : public QObject {
    Q_OBJECT

private slots:
    // Construction alone leaves the scan paused and calls no slot.
    void bornPaused()
    {
        FakeScan scan;
        QVERIFY(scan.isPaused());
        QVERIFY(scan.calls.isEmpty());
    }

    void pauseMatrix_data()
    {
        QTest::addColumn<bool>("running");
        QTest::addColumn<bool>("user");
        QTest::addColumn<bool>("pause");
        QTest::addColumn<bool>("emitSignal");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("scanPauseSignals");
        QTest::addColumn<QString>("userPauseSignals");

        // system path
        QTest::newRow("system pause while paused, quiet")
            << false << false << true << false << QStringList{} << ""
            << "";
        QTest::newRow("system pause while paused, announced")
            << false << false << true << true << QStringList{} << "1"
            << "";
        // Resuming from paused calls slotStart whether or not the change is announced; emitSignal
        // only decides whether signalScanPause fires.
        QTest::newRow("system resume while paused")
            << false << false << false << true << QStringList{"start paused=0"} << "0"
            << "";
        QTest::newRow("system resume while paused, quiet")
            << false << false << false << false << QStringList{"start paused=0"} << ""
            << "";
        // Pausing a running scan calls slotStop; resuming one that already runs calls no slot but
        // still emits when announced.
        QTest::newRow("system pause while running")
            << true << false << true << true << QStringList{"stop paused=1"} << "1"
            << "";
        QTest::newRow("system resume while running") << true << false << false << true << QStringList{} << "0"
                                                     << "";
        // user path: always announced
        QTest::newRow("user pause while paused") << false << true << true << false << QStringList{} << ""
                                                 << "1";
        // A user resume also starts a scan that the system paused, and the user path never emits
        // signalScanPause, whatever emitSignal holds.
        QTest::newRow("user resume while system paused")
            << false << true << false << false << QStringList{"start paused=0"} << ""
            << "0";
        QTest::newRow("user pause while running")
            << true << true << true << false << QStringList{"stop paused=1"} << ""
            << "1";
        QTest::newRow("user resume while running") << true << true << false << false << QStringList{} << ""
                                                   << "0";
    }

    void pauseMatrix()
    {
        QFETCH(bool, running);
        QFETCH(bool, user);
        QFETCH(bool, pause);
        QFETCH(bool, emitSignal);
        QFETCH(QStringList, calls);
        QFETCH(QString, scanPauseSignals);
        QFETCH(QString, userPauseSignals);

        FakeScan scan;
        // Running is reached with a quiet resume, and the slot call it records is cleared before
        // the spies attach, so only the tested request counts.
        if (running)
            scan.setScanPause(false, false);
        scan.calls.clear();
        QSignalSpy scanPause(&scan, &ZData::Abstract::ASDataScan::signalScanPause);
        QSignalSpy userPause(&scan, &ZData::Abstract::ASDataScan::signalUserScanPause);

        if (user)
            scan.setUserScanPause(pause);
        else
            scan.setScanPause(pause, emitSignal);

        QCOMPARE(scan.calls, calls);
        QCOMPARE(boolList(scanPause), scanPauseSignals);
        QCOMPARE(boolList(userPause), userPauseSignals);
        // Either path leaves isPaused equal to the requested value.
        QCOMPARE(scan.isPaused(), pause);
    }

    void scanLoop_data()
    {
        QTest::addColumn<bool>("paused");
        QTest::addColumn<bool>("pauseOnPreparing");
        QTest::addColumn<bool>("passCompleted");
        QTest::addColumn<bool>("queueNext");
        QTest::addColumn<QStringList>("signalsEmitted");
        QTest::addColumn<QStringList>("log");

        QTest::newRow("running, inside the pass")
            << false << false << false << true << QStringList{"preparing"} << QStringList{};
        // A completed pass emits last slice before preparing.
        QTest::newRow("running, last slice")
            << false << false << true << true << QStringList{"last slice", "preparing"} << QStringList{};
        QTest::newRow("paused, inside the pass")
            << true << false << false << false << QStringList{"preparing", "finished"} << QStringList{};
        // A scan paused at the last slice breaks the loop with a warning and emits neither
        // preparing nor finished, unlike a pause inside the pass, which emits preparing then
        // finished.
        QTest::newRow("paused, last slice") << true << false << true << false << QStringList{"last slice"}
                                            << QStringList{"warning: FakeScan >> break scan loop"};
        // The pause is read after preparing is emitted: a listener that pauses there makes the
        // loop emit finished and return false.
        QTest::newRow("paused by a listener of preparing")
            << false << true << false << false << QStringList{"preparing", "finished"} << QStringList{};
        QTest::newRow("paused by a listener of preparing, last slice")
            << false << true << true << false << QStringList{"last slice", "preparing", "finished"}
            << QStringList{};
    }

    void scanLoop()
    {
        QFETCH(bool, paused);
        QFETCH(bool, pauseOnPreparing);
        QFETCH(bool, passCompleted);
        QFETCH(bool, queueNext);
        QFETCH(QStringList, signalsEmitted);
        QFETCH(QStringList, log);

        FakeScan scan;
        // Set quietly, so no signal comes before the loop check.
        scan.setScanPause(paused, false);
        QStringList emitted;
        connect(&scan, &ZData::Abstract::ASDataScan::signalProcessedLastSlice, this,
                [&] { emitted << QStringLiteral("last slice"); });
        connect(&scan, &ZData::Abstract::ASDataScan::signalPreparingNextIteration, this, [&] {
            emitted << QStringLiteral("preparing");
            if (pauseOnPreparing)
                scan.setScanPause(true, true);
        });
        connect(&scan, &ZData::Abstract::ASDataScan::signalFinishedIteration, this,
                [&] { emitted << QStringLiteral("finished"); });

        LogCapture captured;
        QCOMPARE(scan.checkLoop(passCompleted), queueNext);
        QCOMPARE(emitted, signalsEmitted);
        QCOMPARE(captured.lines(), log);
    }
};

QTEST_GUILESS_MAIN(TestDataScan)
#include "tst_datascan.moc"
