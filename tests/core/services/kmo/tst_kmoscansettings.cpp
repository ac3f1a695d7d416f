// The spectrum data scan's profile settings and its reactions to the instrument and the tracking generator,
// against the emulated analyzer (type 104) on a pseudo-terminal through the real device link.
#include "core/configurator/AppConfigurator.h"
#include "core/managers/ANotificationListener.h"
#include "core/managers/MDevice.h"
#include "core/managers/MNotify.h"
#include "core/managers/MSettings.h"
#include "core/managers/TSome.h"
#include "core/managers/UIUpdateChartArrange.h"
#include "core/managers/ZNotification.h"
#include "core/managers/dm/CommandQueue.h"
#include "core/managers/dm/EDeviceCommands.h"
#include "core/managers/dm/SerialPort.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/kmo/SKMOCalibration.h"
#include "core/services/kmo/SKMODataScan.h"
#include "core/services/kmo/ds/KMORangeSliced.h"
#include "core/services/kmo/ds/KMOScanGenerator.h"

#include "support/AnalyzerSession.h"
#include "support/EmuAnalyzerDialect.h"
#include "support/InstrumentEmulator.h"
#include "support/LogCapture.h"
#include "support/RecordingBoxPresenter.h"

#include <QDir>
#include <QSerialPort>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

using namespace TqsTest;
using ZData::cmdCode;
using ZData::EDeviceClasses;
using ZData::EDeviceCommands;
using ZData::MDevice;
using ZData::DM::CommandQueue;
using ZData::DM::SerialPort;
using ZData::KMO::EKMORangeNo;
using ZData::KMO::EKMOScanPP;
using ZData::KMO::SKMOCalibration;
using ZData::KMO::SKMODataScan;
using ZData::KMO::DS::KMORangeSliced;
using ZData::KMO::DS::KMOScanGenerator;
using Spectrum = TqsTest::EmuAnalyzerDialect;

namespace {

// Command codes used to filter the emulator's recorded requests.
const quint16 SCAN = cmdCode(EDeviceCommands::DA_GET_SCAN_DATA);
const quint16 GENERATOR = cmdCode(EDeviceCommands::DA_SET_GENERATOR);
const quint16 OPTIONS = cmdCode(EDeviceCommands::D_GET_OPTIONS);
// Timeout in milliseconds for QTRY waits and waitFor calls.
constexpr int WAIT_MS = 10000;
// The warning restore must log exactly once when the profile holds no ranges.
const QString NO_RANGES = QStringLiteral("failed expression: ranges_settings_count > 0");
// An info-level log line whose count tells whether restoreSettings actually ran its restore.
const QString RESTORE_STEP = QStringLiteral("ZData::KMO::SKMODataScan::restoreSettings");

SKMODataScan& scan()
{
    return SKMODataScan::instance();
}

// The tests pass 0 to 3, which map to the four ranges from FIRST on.
KMORangeSliced* range(int index)
{
    return scan().getRangeSliced(EKMORangeNo(index));
}

// Converted to whole Hz, so it can be compared with the quint64 defaults.
quint64 startHz(int index)
{
    return quint64(range(index)->getStartFreq().hz());
}

quint64 stopHz(int index)
{
    return quint64(range(index)->getStopFreq().hz());
}

// Writes the "ranges" array of the loaded profile: one item per (start, stop) pair, Hz.
void writeRanges(const QList<QPair<quint64, quint64>>& items)
{
    // QVERIFY returns from this void function when no profile is loaded, so nothing is written.
    ZCore::ZSettings* settings = ZCore::MSettings::instance().settings();
    QVERIFY(settings);
    settings->beginGroup("Scan");
    // Removing the old array first means writing fewer items leaves no stale entries. Two items
    // written after four leave exactly two.
    settings->remove("ranges");
    // An empty list leaves no "ranges" key at all, which is the case that logs NO_RANGES.
    if (!items.isEmpty()) {
        settings->beginWriteArray("ranges");
        for (int i = 0; i < items.size(); ++i) {
            settings->setArrayIndex(i);
            settings->setValue("start_hz", items[i].first);
            settings->setValue("stop_hz", items[i].second);
            // Every item gets BW index 2. Restored ranges then read 2 while the others keep the
            // default 0.
            settings->setValue("bw_index", quint16(2));
            settings->setValue("scan_mode", quint16(0));
            settings->setValue("rfi_index", quint16(1));
        }
        settings->endArray();
    }
    settings->endGroup();
}

// Records the chart arrangements posted to the main window.
class ArrangementListener : public ZCore::ANotificationListener {
public:
    ArrangementListener() { ZCore::MNotify::instance().subscribe(topic(), this); }
    ~ArrangementListener() override { ZCore::MNotify::instance().unsubscribe(topic(), this); }
    void processNotification(const ZCore::NM::ZNotification& topic, const ZCore::TSome& payload) override
    {
        // Notifications on other topics are ignored.
        if (topic != ArrangementListener::topic())
            return;
        // Only payloads that cast to a chart arrangement update are recorded, and they keep their
        // order.
        if (const auto* update = payload.cast<UI::Ntf::UIUpdateChartArrange>())
            indexes << update->arrange_idx;
    }
    // The UI category with id 0, the topic the arrangement updates are matched against.
    static ZCore::NM::ZNotification topic() { return {ZCore::NM::ZNotification::ECategory::UI, 0}; }

    QList<quint32> indexes;
};

} // namespace

class TestKMOScanSettings : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        _boxes = RecordingBoxPresenter::install();
        QVERIFY(_data.isValid());
        QVERIFY(TwoPortApp::initApp(_data.path()));
    }

    void cleanup()
    {
        // The port is closed before the emulator is dropped, so the link never outlives its
        // pseudo-terminal.
        SerialPort::instance().close(true);
        _emu.reset();
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        // Each test must leave nothing queued. Tests end with pauseAndIdle for this.
        QVERIFY(CommandQueue::instance().isEmpty());
        // Removing the profile gives each test a fresh profile with the default ranges and
        // generator.
        QDir(_data.path() + "/profiles/KMO").removeRecursively();
    }

    // A fresh profile: the default ranges restored at the end of parsing, one generator command with the
    // default generator, the scan resumed at the end of the start-up with the default ranges.
    void freshProfile()
    {
        QVERIFY(connectAnalyzer());
        // The start-up ends before the generator request has crossed the pseudo-terminal.
        QVERIFY(waitFor([this] { return !requestsOf(GENERATOR).isEmpty(); }, WAIT_MS));
        const QList<EmuFrame> generator = requestsOf(GENERATOR);
        QCOMPARE(generator.size(), 1);
        Spectrum::GeneratorRequest expected;
        // The default generator: 2 GHz target, RF output 2, mode 0, with the frame header's
        // argument 0.
        expected.target = 2000000000;
        expected.rfOutput = 2;
        expected.mode = 0;
        QCOMPARE(generator[0].data, Spectrum::makeGeneratorRequest(expected));
        QCOMPARE(generator[0].header.arg, quint16(0));
        const quint64 defaults[4][2] = {{24000000ULL, 1000000000ULL},
                                        {1200000000ULL, 4000000000ULL},
                                        {4100000000ULL, 7200000000ULL},
                                        {7500000000ULL, 9000000000ULL}};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(startHz(i), defaults[i][0]);
            QCOMPARE(stopHz(i), defaults[i][1]);
            // Every default range uses RF input 1 and BW index 0.
            QCOMPARE(range(i)->getRFIIndex(), quint8(1));
            QCOMPARE(range(i)->getBWIndex(), quint8(0));
        }
        QVERIFY(!scan().isPaused());
        QTRY_VERIFY_WITH_TIMEOUT(!requestsOf(SCAN).isEmpty(), WAIT_MS);
        Spectrum::ScanRequest first;
        QVERIFY(Spectrum::parseScanRequest(requestsOf(SCAN)[0].data, first));
        // The first scan request starts at range 0's 24 MHz, with 1000 points on RF input 1.
        QCOMPARE(first.start, qint64(24000000));
        QCOMPARE(first.count, qint16(1000));
        QCOMPARE(first.rfInput, qint8(1));

        // Saved and read back, the profile holds what the ranges hold.
        range(1)->setStart(ZCore::TFrequency(1500e6), false);
        // Saves 1500 MHz into the profile. The 1300 MHz set next is then overwritten by the
        // restore, which proves it reads the saved profile and does not keep the live value.
        emit ZCore::MSettings::instance().signalSaveCurrentSettings();
        range(1)->setStart(ZCore::TFrequency(1300e6), false);
        scan().restoreSettings();
        QCOMPARE(startHz(1), quint64(1500000000ULL));
        QVERIFY(pauseAndIdle());
    }

    void restore_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("restored");
        // Items are written and restored from the first range on. Six items restore only four.
        QTest::newRow("no ranges") << 0 << 0;
        QTest::newRow("two ranges") << 2 << 2;
        QTest::newRow("four ranges") << 4 << 4;
        QTest::newRow("six ranges") << 6 << 4;
    }

    // Items restore into FIRST onwards, at most four; the others keep their values. Without items the
    // assertion is logged and the generator command still goes out.
    void restore()
    {
        QFETCH(int, items);
        QFETCH(int, restored);
        QVERIFY(connectAnalyzer());
        // The sweep is paused and the queue idle before the profile is rewritten, so no scan
        // traffic mixes with the restore.
        QVERIFY(pauseAndIdle());
        QList<QPair<quint64, quint64>> stored;
        // Item i starts at (i+2)×100 MHz and stops 50 MHz later. For example, i = 0 gives 200–250
        // MHz and i = 1 gives 300–350 MHz.
        for (int i = 0; i < items; ++i)
            stored << qMakePair(quint64(100000000ULL * (i + 2)),
                                quint64(100000000ULL * (i + 2) + 50000000ULL));
        writeRanges(stored);
        // Clears the emulator's record, so only the generator command from this restore is
        // counted.
        _emu->lock()->clearRequests();
        LogCapture log;
        emit ZCore::MSettings::instance().signalRestoreCurrentSettings();
        // The NO_RANGES warning appears once only in the row with no items.
        QCOMPARE(log.count(QtWarningMsg, NO_RANGES), items == 0 ? 1 : 0);
        const quint64 defaults[4] = {24000000ULL, 1200000000ULL, 4100000000ULL, 7500000000ULL};
        for (int i = 0; i < 4; ++i) {
            // With two items, ranges 0 and 1 start at 200 and 300 MHz. Ranges 2 and 3 keep their
            // 4.1 and 7.5 GHz defaults.
            QCOMPARE(startHz(i), i < restored ? stored[i].first : defaults[i]);
            QCOMPARE(range(i)->getBWIndex(), quint8(i < restored ? 2 : 0));
        }
        QVERIFY(TwoPortApp::waitForIdleQueue());
        // Exactly one generator command follows the restore, even when no range was restored.
        QCOMPARE(requestsOf(GENERATOR).size(), 1);
    }

    // A restore asked for before the options are parsed does nothing; parsing restores the profile and
    // queues the generator command once.
    void restoreBeforeOptions()
    {
        _emu = std::make_unique<InstrumentEmulator>(104);
        // The options reply is held back 300 ms. This opens a window in which the class is already
        // KMO but the options are not parsed yet.
        EmuFault late = EmuFault::late(300).forCommand(OPTIONS);
        _emu->lock()->addFault(late);
        QSignalSpy finished(&MDevice::instance(), &MDevice::signalStartupFinished);
        SerialPort::instance().config().port_name = _emu->openPty();
        QVERIFY(SerialPort::instance().open(true));
        QTRY_COMPARE_WITH_TIMEOUT(ZCore::AppConfigurator::instance().activeDeviceClass(), EDeviceClasses::KMO,
                                  WAIT_MS);
        // No generator command has gone out while the options are still unparsed.
        QVERIFY(requestsOf(GENERATOR).isEmpty());
        {
            LogCapture log;
            scan().restoreSettings();
            // Asked inside that window, restoreSettings logs no restore step.
            QCOMPARE(log.count(QtInfoMsg, RESTORE_STEP), 0);
        }
        LogCapture log;
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, WAIT_MS);
        // A new capture: the start-up's parsing runs the restore exactly once.
        QCOMPARE(log.count(QtInfoMsg, RESTORE_STEP), 1);
        QVERIFY(pauseAndIdle());
        QCOMPARE(requestsOf(GENERATOR).size(), 1);
    }

    // The instrument's scan range pulls the stored ranges inside it and announces the change.
    void instrumentScanRange()
    {
        QSignalSpy* processed = nullptr;
        std::unique_ptr<QSignalSpy> spy;
        QVERIFY(connectAnalyzer([&](EmuEngine& engine) {
            engine.setOptions(QStringLiteral(
                "SR=100000000,6000000000;PC=1020;BW=3,10,100;RFI=0,10;RFO=-20,-14,-10;RFP=0,1"));
            // The spy is made in the prepare step, before the link starts, so it catches the one
            // emission during start-up.
            spy = std::make_unique<QSignalSpy>(&scan(), &SKMODataScan::signalProcessedScanRange);
            processed = spy.get();
        }));
        QCOMPARE(processed->count(), 1);
        // Range 0, by default 24 MHz to 1 GHz, is pulled up to start at 100 MHz and keeps its
        // stop.
        QCOMPARE(startHz(0), quint64(100000000ULL));
        QCOMPARE(stopHz(0), quint64(1000000000ULL));
        // Ranges 2 and 3 stop at 7.2 and 9 GHz by default, so they must be brought inside 6 GHz.
        QVERIFY(stopHz(2) <= 6000000000ULL);
        QVERIFY(stopHz(3) <= 6000000000ULL);
        // The generator's limits follow the instrument's range: 100 MHz to 6 GHz.
        QCOMPARE(scan().getScanGenerator()->getFreqMin().hz(), 100e6);
        QCOMPARE(scan().getScanGenerator()->getFreqMax().hz(), 6e9);
        QTRY_VERIFY_WITH_TIMEOUT(!requestsOf(SCAN).isEmpty(), WAIT_MS);
        Spectrum::ScanRequest first;
        QVERIFY(Spectrum::parseScanRequest(requestsOf(SCAN)[0].data, first));
        // The first sweep starts at the adjusted 100 MHz.
        QCOMPARE(first.start, qint64(100000000));
        QVERIFY(pauseAndIdle());
    }

    // One generator command per change, each with the generator as it is when sent.
    void generatorCommands()
    {
        QVERIFY(connectAnalyzer());
        QVERIFY(pauseAndIdle());
        // Clears the record, so only the three commands from the changes below are counted.
        _emu->lock()->clearRequests();
        KMOScanGenerator* generator = scan().getScanGenerator();
        generator->setRFOIndex(1);
        // Waiting for an idle queue after each change gives each change its own frame, sent with
        // the generator as it was then.
        QVERIFY(TwoPortApp::waitForIdleQueue());
        generator->setTargetFreq(ZCore::TFrequency(3.5e9));
        QVERIFY(TwoPortApp::waitForIdleQueue());
        generator->setMode(KMOScanGenerator::MODE_POINT);
        QVERIFY(TwoPortApp::waitForIdleQueue());
        const QList<EmuFrame> sent = requestsOf(GENERATOR);
        QCOMPARE(sent.size(), 3);
        Spectrum::GeneratorRequest expected;
        // The expectation is cumulative. RF output 1 stays in all three frames, 3.5 GHz stays in
        // the third, and the third adds mode 1.
        expected.target = 2000000000;
        expected.rfOutput = 1;
        QCOMPARE(sent[0].data, Spectrum::makeGeneratorRequest(expected));
        expected.target = 3500000000;
        QCOMPARE(sent[1].data, Spectrum::makeGeneratorRequest(expected));
        expected.mode = 1;
        QCOMPARE(sent[2].data, Spectrum::makeGeneratorRequest(expected));
        // The emulator's generator ends in mode 1 (point).
        QCOMPARE(_emu->lock()->spectrum()->generator().mode, qint8(1));
    }

    void s21Mode_data()
    {
        QTest::addColumn<bool>("calibrated");
        QTest::newRow("not calibrated") << false;
        QTest::newRow("calibrated") << true;
    }

    // Mode 2: arrangement 0 posted, the first range swept in five slices of 100 points, the calibration
    // step added only after a through calibration; leaving the mode always removes it.
    void s21Mode()
    {
        QFETCH(bool, calibrated);
        QVERIFY(connectAnalyzer());
        QVERIFY(pauseAndIdle());
        // Only the calibrated row records a through calibration. That sets the post-process step
        // to 1 before the mode changes.
        if (calibrated) {
            QVERIFY(calibrateThrough());
            QVERIFY(pauseAndIdle());
        }
        QCOMPARE(scan().getPostProcess(), quint16(calibrated ? 1 : 0));
        // Any mode but 2 takes the step out, so that mode 2 is seen to add it.
        scan().getScanGenerator()->setMode(KMOScanGenerator::MODE_POINT);
        // Any mode other than S21 leaves the post-process step at 0.
        QCOMPARE(scan().getPostProcess(), quint16(0));
        QVERIFY(TwoPortApp::waitForIdleQueue());
        _emu->lock()->clearRequests();
        // Created after the previous mode change, so it records only the arrangements posted by
        // the switch to S21.
        ArrangementListener arrangements;
        QSignalSpy changed(&scan(), &SKMODataScan::signalChangedPostProcess);
        scan().getScanGenerator()->setMode(KMOScanGenerator::MODE_S21);
        // The switch is awaited with QTRY, so the checks below run only after the mode reads S21.
        QTRY_COMPARE_WITH_TIMEOUT(scan().getScanGenerator()->getMode(), KMOScanGenerator::MODE_S21, WAIT_MS);
        // Arrangement 0 is posted exactly once.
        QCOMPARE(arrangements.indexes, QList<quint32>{0});
        QCOMPARE(scan().getPostProcess(), quint16(calibrated ? 1 : 0));
        // The change signal fires once, with true as its second argument, only when a calibration
        // exists. Otherwise the step stays at 0 and nothing is emitted.
        QCOMPARE(changed.count(), calibrated ? 1 : 0);
        if (calibrated)
            QCOMPARE(changed[0][1].toBool(), true);
        changed.clear();

        // Six or more requests means the five slices of range 0 and the start of the next pass.
        QTRY_VERIFY_WITH_TIMEOUT(requestsOf(SCAN).size() >= 6, WAIT_MS);
        QVERIFY(pauseAndIdle());
        const QList<EmuFrame> sent = requestsOf(SCAN);
        for (int i = 0; i < 5; ++i) {
            Spectrum::ScanRequest request;
            QVERIFY(Spectrum::parseScanRequest(sent[i].data, request));
            QCOMPARE(request.count, qint16(100));
            // Slice i starts i×100 points after 24 MHz, with a step of 976 MHz/499 ≈ 1.956 MHz
            // (500 points over 24 MHz–1 GHz). For example, i = 1 expects about 219,591,182 Hz,
            // within 1 Hz.
            QVERIFY(qAbs(request.start - qint64(24000000 + i * 100 * (976000000.0 / 499.0))) <= 1);
        }
        // The switch sends exactly one generator command, and the emulator then runs in mode 2.
        QCOMPARE(requestsOf(GENERATOR).size(), 1);
        QCOMPARE(_emu->lock()->spectrum()->generator().mode, qint8(2));

        scan().getScanGenerator()->setMode(KMOScanGenerator::MODE_OFF);
        QTRY_COMPARE_WITH_TIMEOUT(scan().getScanGenerator()->getMode(), KMOScanGenerator::MODE_OFF, WAIT_MS);
        // Leaving S21 removes the step whether or not it was calibrated. The change signal's last
        // emission carries false, and no new arrangement is posted.
        QCOMPARE(scan().getPostProcess(), quint16(0));
        QVERIFY(!changed.isEmpty());
        QCOMPARE(changed.last()[1].toBool(), false);
        QCOMPARE(arrangements.indexes, QList<quint32>{0});
        QVERIFY(pauseAndIdle());
    }

    // Left in S21 and connected again: the start-up's restore brings S21 back to the scan as a live switch
    // does, the single view asked for, one generator command in S21 and the first range in 100-point
    // slices.
    void s21RestoredAtStartUp()
    {
        QVERIFY(connectAnalyzer());
        QVERIFY(pauseAndIdle());
        // S21 is set and left in the profile for the next connection to find.
        scan().getScanGenerator()->setMode(KMOScanGenerator::MODE_S21);
        QTRY_COMPARE_WITH_TIMEOUT(scan().getScanGenerator()->getMode(), KMOScanGenerator::MODE_S21, WAIT_MS);
        QVERIFY(pauseAndIdle());
        SerialPort::instance().close(true);
        // A closed port and the default preset make the next connectAnalyzer a new start-up that
        // changes the preset to KMO again.
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);

        // Listens from before the new connection, so an arrangement posted during start-up is
        // recorded.
        ArrangementListener arrangements;
        QVERIFY(connectAnalyzer());
        QCOMPARE(scan().getScanGenerator()->getMode(), KMOScanGenerator::MODE_S21);
        // The start-up posts arrangement 0 once, as the live switch does.
        QCOMPARE(arrangements.indexes, QList<quint32>{0});
        QTRY_VERIFY_WITH_TIMEOUT(!requestsOf(SCAN).isEmpty(), WAIT_MS);
        QVERIFY(pauseAndIdle());
        const QList<EmuFrame> generator = requestsOf(GENERATOR);
        QCOMPARE(generator.size(), 1);
        QCOMPARE(_emu->lock()->spectrum()->generator().mode, qint8(2));
        Spectrum::ScanRequest first;
        QVERIFY(Spectrum::parseScanRequest(requestsOf(SCAN)[0].data, first));
        // The first sweep after start-up already uses 100-point S21 slices.
        QCOMPARE(first.count, qint16(100));
        // Leaves S21 before the test ends.
        scan().getScanGenerator()->setMode(KMOScanGenerator::MODE_OFF);
        QTRY_COMPARE_WITH_TIMEOUT(scan().getScanGenerator()->getMode(), KMOScanGenerator::MODE_OFF, WAIT_MS);
        QVERIFY(pauseAndIdle());
    }

    // The port lost mid-sweep: paused, progress and buffers reset, nothing sent after; the next start-up
    // sweeps again.
    void portLostMidSweep()
    {
        QVERIFY(connectAnalyzer());
        // Two range users, so at least ranges 0 and 1 are swept.
        scan().changeRangeUsers(true);
        scan().changeRangeUsers(true);
        // Data in the second range means the sweep has run past range 0.
        QTRY_VERIFY_WITH_TIMEOUT(scan().hasScanRangeData(EKMORangeNo::SECOND), WAIT_MS);
        // Scan replies are delayed 200 ms, so a request is still outstanding when the port is
        // lost.
        _emu->lock()->addFault(EmuFault::late(200).forCommand(SCAN));
        QTRY_VERIFY_WITH_TIMEOUT(scan().isRequestSent(), WAIT_MS);
        QSignalSpy cleared(&scan(), &SKMODataScan::signalClearedBuffersData);
        QSignalSpy paused(&scan(), &SKMODataScan::signalScanPause);
        QSignalSpy closed(&ZData::MDevice::instance(), &ZData::MDevice::signalLinkClosed);
        // Calls the port's error slot directly with a resource error, which stands for the device
        // going away.
        SerialPort::instance().slotErrorOccurred(QSerialPort::ResourceError);
        QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, WAIT_MS);
        QVERIFY(scan().isPaused());
        QVERIFY(!paused.isEmpty());
        // The last pause signal carries true.
        QCOMPARE(paused.last()[0].toBool(), true);
        QVERIFY(!scan().isRequestSent());
        // Four buffer-clear signals, matching the four ranges reset below.
        QCOMPARE(cleared.count(), 4);
        for (int i = 0; i < 4; ++i) {
            // Every range is back at slice index 0, not at its end, and has no data.
            QCOMPARE(range(i)->getSliceStartIndex(), 0u);
            QVERIFY(!range(i)->isReachedEnd());
            QVERIFY(!scan().hasScanRangeData(EKMORangeNo(i)));
        }
        // Waits past the 200 ms delay. A late reply would have arrived by then, yet the queue is
        // empty and range 0 is still without data.
        QTest::qWait(300);
        QVERIFY(CommandQueue::instance().isEmpty());
        QVERIFY(!scan().hasScanRangeData(EKMORangeNo::FIRST));
    }

private:
    // Every test connects through here. The optional step prepares the emulator's engine before
    // the link starts.
    bool connectAnalyzer(const std::function<void(EmuEngine&)>& prepare = {})
    {
        return AnalyzerSession::connect(_emu, false, prepare);
    }

    // The emulator's through on the generator in S21, one recorded sweep.
    bool calibrateThrough()
    {
        // A through standard is attached to the emulated device under test, so the generator feeds
        // the input during the calibration sweep.
        _emu->lock()->dut().attachStandard(EmuStandard::Through);
        SKMOCalibration& calibration = SKMOCalibration::instance();
        QSignalSpy finished(&calibration, &SKMOCalibration::signalFinishedCalibration);
        AnalyzerSession::startThroughCalibration();
        // True only if the calibration finishes exactly once within WAIT_MS and then reports
        // calibrated.
        return QTest::qWaitFor([&] { return finished.count() == 1; }, WAIT_MS) && calibration.isCalibrated();
    }

    bool pauseAndIdle() { return AnalyzerSession::pauseAndIdle(); }

    // The frames the emulator recorded for one command code, in the order they were received.
    QList<EmuFrame> requestsOf(quint16 cmd) const { return TwoPortApp::requestsOf(*_emu, cmd); }

    QTemporaryDir _data;
    // Made by connectAnalyzer and dropped in cleanup after the port is closed.
    std::unique_ptr<InstrumentEmulator> _emu;
    RecordingBoxPresenter* _boxes = nullptr;
};

QTEST_GUILESS_MAIN(TestKMOScanSettings)
#include "tst_kmoscansettings.moc"
