// The tracking generator's rules without an instrument: the output levels the target frequency allows,
// the target's limits, the switches that take effect at once and its group of the profile.
#include "core/managers/stm/ZSettings.h"
#include "core/services/kmo/SKMODataScan.h"
#include "core/services/kmo/SKMODeviceParams.h"
#include "core/services/kmo/ds/KMOScanGenerator.h"

#include "support/RecordingBoxPresenter.h"

#include <QSignalBlocker>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using ZData::KMO::SKMODataScan;
using ZData::KMO::SKMODeviceParams;
using ZData::KMO::DS::KMOScanGenerator;

namespace {

// The device parameters are a process-wide instance, so outputs set by one test stay until
// setOutputs clears them.
SKMODeviceParams& params()
{
    return SKMODeviceParams::instance();
}

// Output indices follow the order of the list, so "-20,-14,-10" makes index 0 the -20 dBm output,
// 1 the -14 dBm output and 2 the -10 dBm output. An empty string clears the list and leaves no
// outputs.
void setOutputs(const QString& values)
{
    params().clearData();
    if (values.isEmpty())
        return;
    const QString entry = "RFO=" + values;
    const int equals = entry.indexOf(QLatin1Char('='));
    // The entry is split at '=' into the name "RFO" and the comma-separated values, the form
    // parseDeviceParam takes.
    params().parseDeviceParam(entry.leftRef(equals), entry.midRef(equals + 1).split(QLatin1Char(',')));
}

// Unlike the range tests, this helper multiplies by 1e6 and passes a single Hz value.
ZCore::TFrequency mhz(double value)
{
    return ZCore::TFrequency(value * 1e6);
}

} // namespace

class TestKMOScanGenerator : public QObject {
    Q_OBJECT

private slots:
    // The presenter is installed before the parameters are unloaded and loaded again, so the run
    // starts from freshly loaded parameters.
    void initTestCase()
    {
        RecordingBoxPresenter::install();
        params().unload();
        params().load();
    }

    // Each test gets three outputs and a new generator bound to the data scan and parameter
    // singletons.
    void init()
    {
        setOutputs("-20,-14,-10");
        _generator = std::make_unique<KMOScanGenerator>(&SKMODataScan::instance(), &params());
    }

    // Destroying the generator after each test keeps its state and connections out of the next
    // one.
    void cleanup() { _generator.reset(); }

    // Above 6200 MHz only the -14 dBm output; below it every output, and an index outside them falls back
    // to 2.
    void allowedOutputsFollowTheTarget()
    {
        _generator->setTargetFreq(mhz(5000));
        _generator->updateAllowedRFOIndexes();
        // Index 5 lies outside the three outputs, yet nothing corrects it while the target stays
        // below the threshold.
        _generator->setRFOIndex(5);
        QSignalSpy allowed(_generator.get(), &KMOScanGenerator::signalAllowedRFOIndexesChanged);
        QSignalSpy rfo(_generator.get(), &KMOScanGenerator::signalRFOIndexChanged);

        // Crossing above 6200 MHz leaves only index 1, the -14 dBm output; the out-of-range index
        // 5 is still kept and nothing announces it.
        _generator->setTargetFreq(mhz(7000));
        QCOMPARE(_generator->getAllowedRFOIndexes(), (QList<quint8>{1}));
        QCOMPARE(allowed.count(), 1);
        QCOMPARE(_generator->getRFOIndex(), quint8(5));
        QCOMPARE(rfo.count(), 0);

        // Not crossing the threshold recomputes nothing.
        _generator->setTargetFreq(mhz(8000));
        QCOMPARE(allowed.count(), 1);

        // Back below the threshold all three outputs return, and index 5 falls back to 2 with one
        // announcement.
        _generator->setTargetFreq(mhz(5000));
        QCOMPARE(_generator->getAllowedRFOIndexes(), (QList<quint8>{0, 1, 2}));
        QCOMPARE(allowed.count(), 2);
        QCOMPARE(_generator->getRFOIndex(), quint8(2));
        QCOMPARE(rfo.count(), 1);
    }

    void allowedOutputsEdges_data()
    {
        QTest::addColumn<QString>("outputs");
        QTest::addColumn<double>("target_mhz");
        QTest::addColumn<QList<quint8>>("allowed");
        QTest::addColumn<int>("announced");
        // With no outputs the list stays empty and nothing is announced.
        QTest::newRow("no outputs yet") << "" << 7000.0 << QList<quint8>{} << 0;
        // Above the threshold with no -14 dBm output, the list holds the single entry 255.
        QTest::newRow("no -14 above the threshold") << "-20,-10" << 7000.0 << QList<quint8>{255} << 1;
        // Exactly 6200 MHz counts as above the threshold; -14 dBm is third in this list, so the
        // entry is index 2.
        QTest::newRow("at the threshold") << "-20,-10,-14" << 6200.0 << QList<quint8>{2} << 1;
        QTest::newRow("one output below") << "-20" << 1000.0 << QList<quint8>{0} << 1;
    }

    void allowedOutputsEdges()
    {
        QFETCH(QString, outputs);
        QFETCH(double, target_mhz);
        QFETCH(QList<quint8>, allowed);
        QFETCH(int, announced);
        setOutputs(outputs);
        _generator->setTargetFreq(mhz(target_mhz));
        QSignalSpy spy(_generator.get(), &KMOScanGenerator::signalAllowedRFOIndexesChanged);
        // The spy starts after setTargetFreq, so it counts only this explicit update.
        _generator->updateAllowedRFOIndexes();
        QCOMPARE(_generator->getAllowedRFOIndexes(), allowed);
        QCOMPARE(spy.count(), announced);
    }

    void targetClamped_data()
    {
        QTest::addColumn<double>("given_mhz");
        QTest::addColumn<double>("stored_mhz");
        // 13 GHz clamps to the 12 GHz maximum, 10 MHz rises to 24 MHz, and 2500.5 MHz is kept as
        // given.
        QTest::newRow("13 GHz") << 13000.0 << 12000.0;
        QTest::newRow("below 24 MHz") << 10.0 << 24.0;
        QTest::newRow("inside") << 2500.5 << 2500.5;
    }

    void targetClamped()
    {
        QFETCH(double, given_mhz);
        QFETCH(double, stored_mhz);
        QSignalSpy changed(_generator.get(), &KMOScanGenerator::signalTargetFreqChanged);
        _generator->setTargetFreq(mhz(given_mhz));
        QCOMPARE(_generator->getTargetFreq().hz(), stored_mhz * 1e6);
        // A clamped target still emits its change once.
        QCOMPARE(changed.count(), 1);
    }

    // The instrument's limits apply to the next target; the stored one is not clamped again.
    void instrumentLimits()
    {
        // This target is stored before the limits narrow, so it lies outside them afterwards.
        _generator->setTargetFreq(mhz(9000));
        QSignalSpy limits(_generator.get(), &KMOScanGenerator::signalFreqMinMaxChanged);
        _generator->setFreqLimits(mhz(100), mhz(6000));
        QCOMPARE(limits.count(), 1);
        // Narrowing the limits leaves the stored 9000 MHz where it was.
        QCOMPARE(_generator->getTargetFreq().hz(), 9000e6);
        _generator->setTargetFreq(mhz(13000));
        // The next target is clamped to the new 6000 MHz maximum instead of 12000.
        QCOMPARE(_generator->getTargetFreq().hz(), 6000e6);
    }

    // Off and point mode switch at once.
    void offAndPointAtOnce()
    {
        QSignalSpy mode(_generator.get(), &KMOScanGenerator::signalModeChanged);
        // Point mode enables the generator at once, without waiting for a slice.
        _generator->setMode(KMOScanGenerator::MODE_POINT);
        QCOMPARE(_generator->getMode(), KMOScanGenerator::MODE_POINT);
        QVERIFY(_generator->isEnabled());
        _generator->setMode(KMOScanGenerator::MODE_OFF);
        QCOMPARE(_generator->getMode(), KMOScanGenerator::MODE_OFF);
        QCOMPARE(mode.count(), 2);
    }

    void settings()
    {
        ZCore::ZSettings store;
        // Defaults sit under the "generator" group: mode 0, a 2 GHz target and output index 2.
        _generator->generateDefaultSettings(&store);
        store.beginGroup("generator");
        QCOMPARE(store.value("mode").as<int>(), 0);
        QCOMPARE(store.value("target_freq").as<quint64>(), 2000000000ULL);
        QCOMPARE(store.value("rfo_index").as<int>(), 2);
        store.endGroup();

        // A fraction of a Hz is dropped when saved: 3456789012.7 Hz is stored as 3456789012.
        _generator->setTargetFreq(ZCore::TFrequency(3456789012.7));
        _generator->setRFOIndex(1);
        _generator->setMode(KMOScanGenerator::MODE_POINT);
        _generator->saveSettings(&store);
        store.beginGroup("generator");
        QCOMPARE(store.value("target_freq").as<quint64>(), 3456789012ULL);
        QCOMPARE(store.value("rfo_index").as<int>(), 1);
        QCOMPARE(store.value("mode").as<int>(), 1);
        store.endGroup();
    }

    void restore_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<double>("target_mhz");
        QTest::addColumn<int>("rfo_index");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<quint8>>("allowed");
        // Missing keys give the defaults of 2000 MHz, index 2 and mode 0, and the allowed list
        // stays empty.
        QTest::newRow("missing keys") << "  other: 1\n" << 2000.0 << 2 << 0 << QList<quint8>{};
        QTest::newRow("junk") << "  target_freq: abc\n  rfo_index: x\n  mode: -3\n"
                              << 2000.0 << 2 << 0 << QList<quint8>{};
        // An index the instrument does not offer is kept.
        QTest::newRow("rfo_index 7") << "  rfo_index: 7\n  mode: 1\n" << 2000.0 << 7 << 1 << QList<quint8>{};
        // 8 GHz is above the 6200 MHz threshold, so only index 1 is allowed.
        QTest::newRow("above the threshold") << "  target_freq: 8000000000\n  rfo_index: 0\n"
                                             << 8000.0 << 0 << 0 << QList<quint8>{1};
        // 99 GHz is clamped to 12000 MHz, still above the threshold, so the list is again index 1
        // alone.
        QTest::newRow("above the limit") << "  target_freq: 99000000000\n"
                                         << 12000.0 << 2 << 0 << QList<quint8>{1};
    }

    // Restored silently: the data scan sends the restored settings once, itself, and announces the mode.
    void restore()
    {
        QFETCH(QString, body);
        QFETCH(double, target_mhz);
        QFETCH(int, rfo_index);
        QFETCH(int, mode);
        QFETCH(QList<quint8>, allowed);
        // A 1000 MHz target beforehand makes the restored default of 2000 MHz a real change that
        // could have been announced.
        _generator->setTargetFreq(mhz(1000));
        ZCore::ZSettings store;
        store.parseRaw("generator:\n" + body);
        QSignalSpy target(_generator.get(), &KMOScanGenerator::signalTargetFreqChanged);
        QSignalSpy rfo(_generator.get(), &KMOScanGenerator::signalRFOIndexChanged);
        QSignalSpy modes(_generator.get(), &KMOScanGenerator::signalModeChanged);
        _generator->restoreSettings(&store);
        QCOMPARE(_generator->getTargetFreq().hz(), target_mhz * 1e6);
        QCOMPARE(int(_generator->getRFOIndex()), rfo_index);
        QCOMPARE(int(_generator->getMode()), mode);
        QCOMPARE(_generator->getAllowedRFOIndexes(), allowed);
        // Not one of the three signals is emitted during the restore.
        QCOMPARE(target.count() + rfo.count() + modes.count(), 0);
        // The generator's signals are unblocked again once the restore returns.
        QVERIFY(!_generator->signalsBlocked());
    }

    void restoredModeAnnouncedOnce_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("scanning");
        QTest::addColumn<bool>("announced");
        QTest::newRow("off to point") << 0 << 1 << false << true;
        QTest::newRow("off kept") << 0 << 0 << true << true;
        QTest::newRow("off to S21, paused") << 0 << 2 << false << true;
        QTest::newRow("S21 to off, paused") << 2 << 0 << false << true;
        QTest::newRow("S21 kept, paused") << 2 << 2 << false << true;
        QTest::newRow("off to S21, scanning") << 0 << 2 << true << false;
    }

    // A mode the restore applies at once is announced once, when the restore's caller asks for it; one
    // that waits for the end of the slice announces itself then, and nothing is left to announce.
    void restoredModeAnnouncedOnce()
    {
        QFETCH(int, before);
        QFETCH(int, stored);
        QFETCH(bool, scanning);
        QFETCH(bool, announced);
        SKMODataScan& scan = SKMODataScan::instance();
        // Pausing first lets the starting mode take effect at once.
        scan.setScanPause(true, false);
        _generator->setMode(quint8(before));
        QCOMPARE(int(_generator->getMode()), before);
        // Only the scanning rows leave the scan running during the restore.
        scan.setScanPause(!scanning, false);
        ZCore::ZSettings store;
        store.parseRaw(QStringLiteral("generator:\n  mode: %1\n").arg(stored));
        QSignalSpy modes(_generator.get(), &KMOScanGenerator::signalModeChanged);
        _generator->restoreSettings(&store);
        QCOMPARE(modes.count(), 0);
        // Returns true and emits once only when the restore applied the mode at once; a mode
        // waiting for the slice end reports false.
        QCOMPARE(_generator->announceRestoredMode(), announced);
        QCOMPARE(modes.count(), announced ? 1 : 0);
        // A second call finds nothing left to announce.
        QCOMPARE(_generator->announceRestoredMode(), false);
        if (scanning) {
            QCOMPARE(int(_generator->getMode()), before);
            // The slice in flight ends: the rewind waiting for it pauses the scan, the loop announces it.
            emit scan.signalPreparingNextIteration();
            emit scan.signalFinishedIteration();
        }
        // By now the stored mode holds in every row, whether applied at once or after the slice.
        QCOMPARE(int(_generator->getMode()), stored);
        // One mode signal in total, from either the announcement or the end of the slice.
        QCOMPARE(modes.count(), 1);
        QCOMPARE(_generator->announceRestoredMode(), false);
        // Leaves the shared scan paused for the tests after this one.
        scan.setScanPause(true, false);
    }

    // Blocked by someone else, a switch is not kept back for a later restore to announce.
    void restoreSupersedesAnEarlierBlock()
    {
        // With the scan running, a switch to S21 has to wait for the end of the slice.
        SKMODataScan::instance().setScanPause(false, false);
        {
            // The blocker hides the point-mode switch from every listener until the scope ends.
            const QSignalBlocker blocker(_generator.get());
            _generator->setMode(KMOScanGenerator::MODE_POINT);
        }
        ZCore::ZSettings store;
        store.parseRaw("generator:\n  mode: 2\n");
        QSignalSpy modes(_generator.get(), &KMOScanGenerator::signalModeChanged);
        _generator->restoreSettings(&store);
        // The switch made under the block is not held back for this call to announce.
        QVERIFY(!_generator->announceRestoredMode());
        emit SKMODataScan::instance().signalPreparingNextIteration();
        emit SKMODataScan::instance().signalFinishedIteration();
        // The restored S21 mode takes effect at the end of the slice and announces itself once.
        QCOMPARE(_generator->getMode(), KMOScanGenerator::MODE_S21);
        QCOMPARE(modes.count(), 1);
        // Pauses the shared scan again before the next test.
        SKMODataScan::instance().setScanPause(true, false);
    }

private:
    // Created in init and destroyed in cleanup, so each test has its own generator.
    std::unique_ptr<KMOScanGenerator> _generator;
};

QTEST_GUILESS_MAIN(TestKMOScanGenerator)
#include "tst_kmoscangenerator.moc"
