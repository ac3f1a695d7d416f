// The two-port data scan against the instrument emulator (type 100) on a pseudo-terminal, through the
// real serial port, device manager and command queue. The test stands in for the calibration service:
// it declares the calibration finished when it wants the sweep to start.
#include "core/managers/MDevice.h"
#include "core/managers/MSettings.h"
#include "core/managers/dm/CommandQueue.h"
#include "core/managers/dm/EDeviceCommands.h"
#include "core/managers/dm/SerialPort.h"
#include "core/managers/dm/TcpLink.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/HX/SHXDataScan.h"
#include "core/services/HX/SHXDeviceParams.h"
#include "core/services/HX/cal/SHXCalibration.h"

#include "support/EmuFrame.h"
#include "support/EmuTwoPortDialect.h"
#include "support/EventWait.h"
#include "support/InstrumentEmulator.h"
#include "support/LogCapture.h"
#include "support/OtherReplyLength.h"
#include "support/PassEndPauses.h"
#include "support/RangeSetters.h"
#include "support/RecordingBoxPresenter.h"
#include "support/ScanDefaults.h"
#include "support/ScanInFlight.h"
#include "support/TwoPortSession.h"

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
using ZData::TScanPoint;
using ZData::DM::CommandQueue;
using ZData::DM::SerialPort;
using ZData::HX::EHXScanChannels;
using ZData::HX::SHXCalibration;
using ZData::HX::SHXDataScan;
using ZData::HX::CAL::ECalibrationState;

// The declaration lets EmuFault serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(TqsTest::EmuFault)

namespace {

// The scan command's code. scanRequests() keeps only emulator frames carrying this code.
const quint16 SCAN = cmdCode(EDeviceCommands::DA_GET_SCAN_DATA);
// A command the scan does not own, used to check that the scan leaves foreign queue elements
// alone.
const quint16 CALIB_RANGE = cmdCode(EDeviceCommands::F_READ_CALIB_RANGE);
constexpr int WAIT_MS = 5000;
// Index 2 is written into every scan request, so expected requests are built with the same index.
constexpr quint8 BANDWIDTH_IDX = 2;
// Only a prefix, so contains and count match the warning whatever follows it.
const QString DROPPED = QStringLiteral("SHXDataScan >> dropping scan request");

SHXDataScan& scan()
{
    return SHXDataScan::instance();
}

SHXCalibration& calibration()
{
    return SHXCalibration::instance();
}

SerialPort& port()
{
    return SerialPort::instance();
}

// The frequencies of the sweep's slices as the slicer hands them out: whole Hz, the last one at the stop.
QVector<quint64> sliceFrequencies(double start, double stop, quint32 points, quint32 first, int count)
{
    // Worked example: 1e9 to 3e9 over 1000 points gives step = 2e9 / 999 ≈ 2002002.002 Hz.
    const double step = (stop - start) / double(points - 1);
    // For first = 253, base = 1e9 + 253 * 2002002.002 ≈ 1506506506.5 Hz, and the cast below
    // truncates it to 1506506506.
    const double base = start + double(first) * step;
    QVector<quint64> hz;
    for (int u = 0; u < count; ++u)
        hz << quint64(std::min(stop, double(u) * step + base));
    return hz;
}

QString scanText(const QString& body)
{
    // Every profile text needs the General group and the Scan group header. Each row adds only the
    // body under Scan.
    return QStringLiteral("General:\n  app_ver: \"2.11.10\"\nScan:\n") + body;
}

} // namespace

class TestHXDataScan : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The presenter is kept, so each test can drop the boxes recorded before it.
        _boxes = RecordingBoxPresenter::install();
        QVERIFY(_data.isValid());
        QVERIFY(TwoPortSession::initManagers(_data.path()));
    }

    // Every test starts with a two-port instrument through its start-up, the scan range taken and the
    // sweep paused at its first slice, waiting for the test to finish the calibration.
    void init()
    {
        // Boxes left by the previous test are cleared before the new session starts.
        _boxes->clear();
        _emu = TwoPortSession::connect();
        QVERIFY(_emu);
        // The empty factory slot's warning box belongs to the start-up, not to the test.
        _boxes->clear();
        // The tests below derive their slices and frequencies from this 1000-point, 1 to 3 GHz
        // grid.
        QCOMPARE(scan().getRangeSliced()->getPoints(), 1000u);
        calibration().setBandwidthIdx(BANDWIDTH_IDX);
        scan().setActiveScanChannel(EHXScanChannels::BOTH);
        // The requests of the start-up are dropped, so scanRequests() lists only the frames of
        // this test.
        _emu->lock()->clearRequests();
    }

    void cleanup() { QVERIFY(TwoPortSession::disconnect(_emu, _data.path())); }

    void sweepsOnBothChannels()
    {
        QSignalSpy parsed(&scan(), &SHXDataScan::signalParsedScanChannelData);
        QSignalSpy progress(&scan(), &SHXDataScan::signalReportScanProgress);
        QSignalSpy last_slice(&scan(), &SHXDataScan::signalProcessedLastSlice);
        startSweep();
        // Five requests cover one whole pass of four slices plus the first slice of the next pass.
        QTRY_VERIFY_WITH_TIMEOUT(scanRequests().size() >= 5, WAIT_MS);
        scan().setUserScanPause(true);
        waitForIdleQueue();

        const QList<EmuFrame> requests = scanRequests();
        // A slice on both channels holds 253 points: 1000 = 3 * 253 + 241, so the slices start at
        // 0, 253, 506 and 759.
        const QList<quint32> starts{0, 253, 506, 759};
        const QList<int> lengths{253, 253, 253, 241};
        for (int k = 0; k < 4; ++k) {
            // Header argument 0 means both channels. The channel-switch test shows 1 for S11
            // alone.
            QCOMPARE(requests[k].header.arg, quint16(0));
            const QVector<quint64> hz = sliceFrequencies(1e9, 3e9, 1000, starts[k], lengths[k]);
            QCOMPARE(requests[k].data, EmuTwoPortDialect::makeScanRequest(BANDWIDTH_IDX, hz));
        }
        QCOMPARE(requests[0].data.mid(2, 8), QByteArray::fromHex("00ca9a3b00000000")); // 1 GHz
        QCOMPARE(requests[3].data.right(8), QByteArray::fromHex("005ed0b200000000"));  // 3 GHz
        // The next pass starts again at the first slice.
        QCOMPARE(requests[4].data, requests[0].data);

        QVERIFY(parsed.count() >= 4);
        for (int k = 0; k < 4; ++k) {
            QCOMPARE(parsed[k][0].value<EHXScanChannels>(), EHXScanChannels::BOTH);
            QCOMPARE(parsed[k][1].toUInt(), starts[k]);
            QCOMPARE(parsed[k][2].value<ushort>(), ushort(lengths[k]));
            // Each of the four slices adds a quarter of the pass, so the progress reads 25, 50, 75
            // and 100.
            QCOMPARE(progress[k][0].value<ushort>(), ushort(25 * (k + 1)));
        }
        QVERIFY(last_slice.count() >= 1);

        const QVector<quint64> all = sliceFrequencies(1e9, 3e9, 1000, 0, 1000);
        QVector<TScanPoint> s11;
        QVector<TScanPoint> s21;
        scan().getScanData(EHXScanChannels::S11, 0, 1000, s11);
        scan().getScanData(EHXScanChannels::S21, 0, 1000, s21);
        QCOMPARE(s11.size(), 1000);
        QCOMPARE(s21.size(), 1000);
        // The emulator stays locked for the rest of the test, so its device under test cannot
        // change while the values are compared.
        auto engine = _emu->lock();
        for (int i = 0; i < 1000; ++i) {
            QCOMPARE(s11[i].frequency, all[i]);
            QCOMPARE(s21[i].frequency, all[i]);
            const EmuComplex m11 = engine->dut().measuredS11(double(all[i]));
            const EmuComplex m21 = engine->dut().measuredS21(double(all[i]));
            // An exact comparison: the scan value must equal the measured double value cast to
            // float.
            QCOMPARE(s11[i].value, std::complex<float>(float(m11.real()), float(m11.imag())));
            QCOMPARE(s21[i].value, std::complex<float>(float(m21.real()), float(m21.imag())));
        }
    }

    // The user's pause: the reply in flight is dropped and its slice asked for again on resume.
    void pauseDropsReplyInFlight()
    {
        // The reply is delayed by 200 ms, so it is still in flight when the pause comes.
        _emu->lock()->addFault(EmuFault::late(200).forCommand(SCAN));
        startSweep();
        QTRY_COMPARE_WITH_TIMEOUT(scanRequests().size(), 1, WAIT_MS);
        LogCapture log;
        scan().setUserScanPause(true);
        QTRY_VERIFY_WITH_TIMEOUT(log.contains(QtWarningMsg, DROPPED), WAIT_MS);
        waitForIdleQueue();
        // Still one request, so the pause stopped the sweep without sending anything more.
        QCOMPARE(scanRequests().size(), 1);

        scan().setUserScanPause(false);
        QTRY_VERIFY_WITH_TIMEOUT(scanRequests().size() >= 2, WAIT_MS);
        // The resumed sweep asks for the dropped slice again, with the same request bytes.
        QCOMPARE(scanRequests()[1].data, scanRequests()[0].data);
        // The test pauses again, so cleanup() finds no sweep running.
        scan().setUserScanPause(true);
    }

    void rewindAfterIteration_data()
    {
        QTest::addColumn<bool>("running");
        QTest::newRow("running") << true;
        QTest::newRow("paused") << false;
    }

    // One announcement of the finished iteration, the pass restarted and no request until resumed.
    void rewindAfterIteration()
    {
        QFETCH(bool, running);
        // Without startSweep() the session stays as init() left it, paused before the calibration
        // finishes.
        if (running) {
            startSweep();
            QTRY_VERIFY_WITH_TIMEOUT(scanRequests().size() >= 2, WAIT_MS);
        }
        QSignalSpy finished(&scan(), &SHXDataScan::signalFinishedIteration);
        QSignalSpy cleared(&scan(), &SHXDataScan::signalClearedBuffersData);
        scan().rewindAfterIteration();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, WAIT_MS);
        waitForIdleQueue();
        // After 50 ms there must be no second announcement and no new request. The rewind leaves
        // the sweep paused.
        const int sent = scanRequests().size();
        TqsTest::wait(50);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(scanRequests().size(), sent);
        QVERIFY(cleared.count() >= 1);
        QVERIFY(scan().isPaused());
        QVERIFY(!scan().hasScanData());
        QCOMPARE(scan().getProcessedDataSize(EHXScanChannels::S11), 0);

        // The caller resumes: the pass starts at its first point.
        scan().setScanPause(false, true);
        QTRY_VERIFY_WITH_TIMEOUT(scanRequests().size() > sent, WAIT_MS);
        QCOMPARE(scanRequests()[sent].data,
                 EmuTwoPortDialect::makeScanRequest(BANDWIDTH_IDX, sliceFrequencies(1e9, 3e9, 1000, 0, 253)));
        scan().setUserScanPause(true);
    }

    void continuousWave()
    {
        QSignalSpy sent(&scan(), &SHXDataScan::signalCWModeEnabledSent);
        QSignalSpy use_cw(&scan(), &SHXDataScan::signalChangedUseCWMode);
        startSweep();
        QTRY_VERIFY_WITH_TIMEOUT(scanRequests().size() >= 2, WAIT_MS);
        scan().setUseCWMode(true);
        // This signal is announced only once, even though more CW requests follow below.
        QTRY_COMPARE_WITH_TIMEOUT(sent.count(), 1, WAIT_MS);
        waitForIdleQueue();
        QVERIFY(scan().isPaused());
        QCOMPARE(use_cw.count(), 1);

        QList<EmuFrame> cw;
        // A request carries 2 bytes and then 8 bytes per frequency, as the mid(2, 8) check above
        // and the count byte below show. One frequency therefore gives 10 bytes, which picks out
        // the CW requests.
        for (const EmuFrame& frame : scanRequests())
            if (frame.data.size() == 10)
                cw << frame;
        QCOMPARE(cw.size(), 1);
        QCOMPARE(cw[0].header.arg, quint16(0));
        // 123 MHz is the default CW value, the same one the restore rows expect when the key is
        // missing.
        QCOMPARE(cw[0].data, EmuTwoPortDialect::makeScanRequest(BANDWIDTH_IDX, {123000000ULL}));
        // The CW request is the last one sent, so no sweep slice followed it.
        QCOMPARE(scanRequests().last().data.size(), 10);

        // A new value goes out at once and its acknowledgement announces nothing.
        scan().setCWModeValue(ZCore::TFrequency(2.5e9));
        const QByteArray new_value = EmuTwoPortDialect::makeScanRequest(BANDWIDTH_IDX, {2500000000ULL});
        QTRY_COMPARE_WITH_TIMEOUT(scanRequests().last().data, new_value, WAIT_MS);
        waitForIdleQueue();
        // A new value sends a request but does not announce the switch a second time.
        QCOMPARE(sent.count(), 1);

        const int before = scanRequests().size();
        scan().setUseCWMode(false);
        // Switching CW off announces at once, within this call, so the count is 2 without waiting.
        QCOMPARE(sent.count(), 2);
        QVERIFY(!scan().isPaused());
        QTRY_VERIFY_WITH_TIMEOUT(scanRequests().size() >= before + 2, WAIT_MS);
        // Sweeping goes on where the slicer stands.
        const int count = quint8(scanRequests()[before].data.at(1));
        QVERIFY2(count == 253 || count == 241, qPrintable(QString::number(count)));
        scan().setUserScanPause(true);
    }

    void iterationEndTakesTheQueuedEnds_data()
    {
        QTest::addColumn<bool>("cw_first");
        QTest::addColumn<QString>("end");
        QTest::newRow("rewind waiting, a rewind while paused") << false << "paused rewind";
        QTest::newRow("rewind waiting, another rewind at the reply") << false << "running rewind";
        QTest::newRow("rewind waiting, CW switched on while paused") << false << "paused CW";
        QTest::newRow("CW switch waiting, a rewind while paused") << true << "paused rewind";
    }

    // A step that ends the iteration (a rewind, the CW switch's stop) asked while the sweep runs, and a
    // second one that ends it first. The one end serves both waiters; nothing that would end an iteration
    // is left in the service, so the sweep resumed afterwards is not paused by a leftover.
    void iterationEndTakesTheQueuedEnds()
    {
        QFETCH(bool, cw_first);
        QFETCH(QString, end);
        QSignalSpy finished(&scan(), &SHXDataScan::signalFinishedIteration);
        QSignalSpy cw_sent(&scan(), &SHXDataScan::signalCWModeEnabledSent);
        // Every scan reply is delayed for the whole test, so the first request to end the
        // iteration is still waiting when the second one arrives.
        _emu->lock()->addFault(EmuFault::late(200).forCommand(SCAN).repeat(-1));
        startSweep();
        QTRY_VERIFY_WITH_TIMEOUT(scanRequests().size() >= 2, WAIT_MS);
        int first_served = 0;
        int second_served = 0;
        // The lambdas live only as long as this object, so they stop counting when the test
        // returns.
        QObject waiters;
        // The first waiter is connected before the first request to end the iteration, the second
        // one after it. Each must be served exactly once.
        connect(&scan(), &SHXDataScan::signalFinishedIteration, &waiters, [&] { ++first_served; });
        if (cw_first)
            scan().setUseCWMode(true);
        else
            scan().rewindAfterIteration();
        QVERIFY(scan().isIterationEndPending());
        // In the "running rewind" row the second request comes while the sweep is still running,
        // not after a pause.
        if (end != "running rewind")
            scan().setUserScanPause(true);
        connect(&scan(), &SHXDataScan::signalFinishedIteration, &waiters, [&] { ++second_served; });
        if (end == "paused CW")
            scan().setUseCWMode(true);
        else
            scan().rewindAfterIteration();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, WAIT_MS);
        QCOMPARE(first_served, 1);
        QCOMPARE(second_served, 1);
        QVERIFY(!scan().isIterationEndPending());
        QVERIFY(scan().isPaused());
        const bool cw = cw_first || end == "paused CW";
        if (cw)
            QTRY_COMPARE_WITH_TIMEOUT(cw_sent.count(), 1, WAIT_MS);
        // The delay is removed, so the resumed sweep runs quickly enough to reach the checks
        // below.
        _emu->lock()->clearFaults();
        waitForIdleQueue();

        // Resumed as the waiters' owners do: the sweep runs on, no end comes.
        const int before = scanRequests().size();
        if (cw)
            scan().setUseCWMode(false);
        else
            scan().setScanPause(false, true);
        // Six requests are more than the four slices of a pass, so a leftover end at the end of a
        // pass would show up as a second announcement.
        QTRY_VERIFY_WITH_TIMEOUT(scanRequests().size() >= before + 6, WAIT_MS);
        QVERIFY(!scan().isPaused());
        QCOMPARE(finished.count(), 1);
        scan().setUserScanPause(true);
        waitForIdleQueue();
    }

    void cwValueWhileOffQueuesNothing()
    {
        scan().setCWModeValue(ZCore::TFrequency(2e9));
        waitForIdleQueue();
        QCOMPARE(scanRequests().size(), 0);
        // The value is stored even though CW mode is off and nothing is sent.
        QCOMPARE(scan().getCWModeValue().hz(), 2e9);
    }

    // A reply whose count cannot be trusted is refused with a warning; the slice is asked for again
    // and the sweep goes on.
    void untrustedReplies_data()
    {
        QTest::addColumn<EmuFault>("fault");
        QTest::addColumn<QString>("reason");
        // 0xFFFF is far above any slice length the grid can ask for.
        QTest::newRow("absurd count") << EmuFault::absurdCount(0xFFFF) << "slice length out of range";
        // One more than the 253 points the slice asked for.
        QTest::newRow("count above the request")
            << EmuFault::absurdCount(254) << "reply shorter than its slice length";
        QTest::newRow("short payload")
            << EmuFault::shortPayload(100) << "reply shorter than its slice length";
        // Four bytes leave the reply too short even for its header.
        QTest::newRow("header only") << EmuFault::shortPayload(4) << "reply shorter than its header";
        // Both channels: S11 of point 0, then S21 of point 7.
        QTest::newRow("NaN in S11") << EmuFault::overwrite(8, QByteArray::fromHex("0000c07f"))
                                    << "a value is not a finite number";
        // The offset 8 + 16 * 7 + 12 = 132 falls inside the 16-byte block of point 7.
        QTest::newRow("infinity in S21")
            << EmuFault::overwrite(8 + 16 * 7 + 12, QByteArray::fromHex("0000807f"))
            << "a value is not a finite number";
    }

    void untrustedReplies()
    {
        QFETCH(EmuFault, fault);
        QFETCH(QString, reason);
        // The rows build faults without forCommand, so the fault is limited to scan replies here.
        fault.onlyCmd = SCAN;
        _emu->lock()->addFault(fault);
        QSignalSpy last_slice(&scan(), &SHXDataScan::signalProcessedLastSlice);
        LogCapture log;
        startSweep();
        QTRY_VERIFY_WITH_TIMEOUT(last_slice.count() >= 1, WAIT_MS);
        scan().setUserScanPause(true);
        waitForIdleQueue();

        // Exactly one refusal: each fault hits one reply, and the slice asked for again is
        // answered normally.
        QCOMPARE(log.count(QtWarningMsg, "SHXDataScan >> refused scan reply: " + reason), 1);
        const QList<EmuFrame> requests = scanRequests();
        // The refused first slice is asked for again with the same bytes before the sweep moves to
        // the slice at 253.
        QCOMPARE(requests[1].data, requests[0].data);
        QCOMPARE(requests[2].data, EmuTwoPortDialect::makeScanRequest(
                                       BANDWIDTH_IDX, sliceFrequencies(1e9, 3e9, 1000, 253, 253)));
        // Despite the refusal the whole pass of 1000 points is filled.
        QCOMPARE(scan().getProcessedDataSize(EHXScanChannels::S11), 1000);
    }

    void otherReplyLengths_data()
    {
        QTest::addColumn<int>("count"); // points every reply claims and holds; a slice asks for 253
        QTest::newRow("shorter, 200 of 253") << 200;
        QTest::newRow("longer, 255 of 253") << 255;
    }

    // An instrument that answers every slice of both channels with another count than asked, after a pass
    // as asked: each reply is reported and read up to the shorter of the two, its points at the frequencies
    // asked for; the rest of a slice keeps the pass before. Nothing is refused or asked twice, and the trace
    // follows the instrument.
    void otherReplyLengths()
    {
        QFETCH(int, count);
        constexpr int asked = 253;
        ZData::DS::ARangeSliced* range = scan().getRangeSliced();
        // 506 points make exactly two slices of 253 on both channels, so requests alternate
        // between starts 0 and 253.
        range->setPoints(2 * asked, true);
        QSignalSpy last_slice(&scan(), &SHXDataScan::signalProcessedLastSlice);
        startSweep();
        QTRY_VERIFY_WITH_TIMEOUT(last_slice.count() >= 1, WAIT_MS);
        scan().setUserScanPause(true);
        waitForIdleQueue();
        const QVector<TScanPoint> s11_before = processedPoints(EHXScanChannels::S11);
        const QVector<TScanPoint> s21_before = processedPoints(EHXScanChannels::S21);
        // The first pass, answered as asked, must lie on the grid. It is the baseline for the kept
        // tail of each slice.
        QCOMPARE(offGridPoint(s11_before, *range), QString());
        {
            auto engine = _emu->lock();
            // A new load makes the values after the resume differ from the first pass, so new and
            // kept points can be told apart.
            engine->dut().attachLoad([](double hz) { return EmuComplex(0.2, -hz * 1e-10); },
                                     [](double hz) { return EmuComplex(0.6, hz * 1e-10); });
            for (const EmuFault& fault : repliesOfCount(SCAN, asked, count, 16))
                engine->addFault(fault);
            // The requests are cleared, so sent below holds only requests made after the resume.
            engine->clearRequests();
        }
        QSignalSpy parsed(&scan(), &SHXDataScan::signalParsedScanChannelData);
        LogCapture log;
        scan().setUserScanPause(false);
        // Six parsed replies are three passes of two slices.
        QVERIFY(TqsTest::waitFor([&] { return parsed.count() >= 6; }, WAIT_MS));
        // Before the pause, which drops the reply then in flight.
        QCOMPARE(log.count(QtWarningMsg, "SHXDataScan >> refused scan reply"), 0);
        QCOMPARE(log.count(QtWarningMsg, DROPPED), 0);
        // Every parsed reply had a different length, so each one warns exactly once.
        QCOMPARE(log.count(QtWarningMsg, otherSliceLengthText()), parsed.count());
        scan().setUserScanPause(true);
        waitForIdleQueue();

        // held is 200 in the shorter row and 253 in the longer row, where the two extra points are
        // not read.
        const int held = std::min(count, asked);
        for (const QList<QVariant>& slice : qAsConst(parsed))
            QCOMPARE(int(slice[2].value<ushort>()), held);
        const QList<EmuFrame> sent = scanRequests();
        // k % 2 alternates the slices: even requests start at 0, odd requests at 253, always
        // asking for 253 points.
        for (int k = 0; k < sent.size(); ++k)
            QCOMPARE(sent[k].data,
                     EmuTwoPortDialect::makeScanRequest(
                         BANDWIDTH_IDX, sliceFrequencies(1e9, 3e9, 2 * asked, asked * (k % 2), asked)));
        auto engine = _emu->lock();
        const auto value = [](const EmuComplex& m) {
            return std::complex<float>(float(m.real()), float(m.imag()));
        };
        QCOMPARE(unexpectedPoint(processedPoints(EHXScanChannels::S11), s11_before, asked, held,
                                 [&](quint64 hz) { return value(engine->dut().measuredS11(double(hz))); }),
                 QString());
        QCOMPARE(unexpectedPoint(processedPoints(EHXScanChannels::S21), s21_before, asked, held,
                                 [&](quint64 hz) { return value(engine->dut().measuredS21(double(hz))); }),
                 QString());
        // Point 0 is always among the held points, so it must show the new load.
        QVERIFY(processedPoints(EHXScanChannels::S11)[0].value != s11_before[0].value);
    }

    void gridChangeWithRequestInFlight_data()
    {
        QTest::addColumn<QString>("setter");
        QTest::addColumn<double>("value");
        QTest::newRow("start typed") << "start" << 2.0e9;
        QTest::newRow("points") << "points" << 400.0;
        QTest::newRow("span") << "span" << 0.5e9;
    }

    // The grid changes while a request is out: its late reply is dropped, never stored under the new grid;
    // every announced sweep of both channels holds only points of the grid in force.
    void gridChangeWithRequestInFlight()
    {
        QFETCH(QString, setter);
        QFETCH(double, value);
        // Only the first scan reply is delayed, so the grid changes while it is still out.
        _emu->lock()->addFault(EmuFault::late(150).forCommand(SCAN));
        ZData::DS::ARangeSliced* range = scan().getRangeSliced();
        QStringList off_grid;
        QObject listener;
        // Both channels are checked at every announcement, not only at the end, so one
        // announcement of an off-grid point is enough to fail.
        connect(&scan(), &SHXDataScan::signalProcessedScanChannelData, &listener, [&] {
            for (EHXScanChannels channel : {EHXScanChannels::S11, EHXScanChannels::S21})
                off_grid << offGridPoint(processedPoints(channel), *range);
        });
        QSignalSpy last_slice(&scan(), &SHXDataScan::signalProcessedLastSlice);
        LogCapture log;
        startSweep();
        QTRY_COMPARE_WITH_TIMEOUT(scanRequests().size(), 1, WAIT_MS);
        // The setter runs while the first request is still out, so its reply arrives under the new
        // grid.
        applyRangeSetter(*range, setter, ZCore::TFrequency(value), true);
        QTRY_VERIFY_WITH_TIMEOUT(last_slice.count() >= 1, WAIT_MS);
        scan().setUserScanPause(true);
        waitForIdleQueue();

        // Exactly the one late reply is dropped as belonging to the earlier range.
        QCOMPARE(log.count(QtWarningMsg, "SHXDataScan >> scan reply of an earlier range"), 1);
        // An on-grid check yields an empty string, as at the baseline check above, so removing the
        // empty strings leaves only the failures.
        off_grid.removeAll(QString());
        QCOMPARE(off_grid, QStringList());
        QCOMPARE(scan().getProcessedDataSize(EHXScanChannels::S21), int(range->getPoints()));
        // The request after the change asks for the first slice of the new grid.
        QCOMPARE(scanRequests()[1].data,
                 EmuTwoPortDialect::makeScanRequest(
                     BANDWIDTH_IDX, sliceFrequencies(range->getStartFreq().hz(), range->getStopFreq().hz(),
                                                     range->getPoints(), 0, 253)));
    }

    // With no standard measured and no step waiting, the next request is on the wire before the points of a
    // reply are announced to the charts, at the end of a pass too.
    void nextRequestBeforeTheAnnouncement()
    {
        SliceRequestOrder order;
        QObject listener;
        connectPassEnds(order, listener);
        connect(&scan(), &SHXDataScan::signalProcessedScanChannelData, &listener, [&] {
            // Announcements made while paused are not counted, so the final pause does not add a
            // false entry.
            if (!scan().isPaused())
                order.announced(SCAN);
        });
        startSweep();
        // Two pass ends check the ordering across the end of a pass as well as within one.
        QTRY_VERIFY_WITH_TIMEOUT(order.passEnds() >= 2, WAIT_MS);
        scan().setUserScanPause(true);
        waitForIdleQueue();
        QCOMPARE(order.misordered(), QStringList());
    }

    void passEndPauseAsksEachSliceOnce_data() { addPassEndPauseRows(); }

    // A pause at the end of a pass takes effect before the next request is queued: the instrument is asked
    // for every slice once, in order, and no reply is dropped.
    void passEndPauseAsksEachSliceOnce()
    {
        QFETCH(PassEndPauses::Source, source);
        const bool standards = source == PassEndPauses::Source::FinishedStandard;
        // At each pass end the callback rewinds the sweep and, in the standard row, also starts
        // measuring the OPEN standard.
        PassEndPauses pauses(scan(), source, [&] {
            scan().rewindAfterIteration();
            if (standards)
                calibration().setupCalibration(ZData::HX::CAL::EHXCalibrationType::OPEN);
        });
        QObject listener;
        connect(&scan(), &SHXDataScan::signalParsedScanChannelData, &listener,
                [&](EHXScanChannels, uint start, ushort length) {
                    // A slice whose end reaches the point count is the last one of its pass.
                    pauses.stored(start + length >= scan().getRangeSliced()->getPoints());
                });
        connect(&calibration(), &SHXCalibration::signalFinishedCalibType, &listener,
                [&] { pauses.finishedStandard(); });
        // 1000 points in slices of 253 give 4 slices.
        const int slices = scan().getRangeSliced()->getSlicesCount();
        QVERIFY(slices > 1);
        LogCapture log;
        if (standards)
            pauses.start();
        else
            startSweep();
        // Three pauses and 3 * slices + 2 requests prove that the sweep resumed after each pause.
        QVERIFY(TqsTest::waitFor(
            [&] { return pauses.count() >= 3 && scanRequests().size() >= 3 * slices + 2; }, WAIT_MS));
        pauses.stop();
        // The standard being measured finishes and resumes the scan.
        QVERIFY(!standards ||
                TqsTest::waitFor([&] { return !calibration().isMeasuringStandard() && !scan().isPaused(); },
                                 WAIT_MS));
        // A pause at the end of a pass must find no reply in flight, so nothing is dropped.
        QCOMPARE(log.count(QtWarningMsg, DROPPED), 0);
        scan().setUserScanPause(true);
        waitForIdleQueue();
        const QList<EmuFrame> sent = scanRequests();
        QCOMPARE(slicesOutOfTurn(sent, slices), QStringList());
    }

    // A reply to a request sent before a channel switch is never read with the new channel's layout.
    void channelSwitchDropsReplyOfOldLayout()
    {
        _emu->lock()->addFault(EmuFault::late(150).forCommand(SCAN));
        QSignalSpy last_slice(&scan(), &SHXDataScan::signalProcessedLastSlice);
        LogCapture log;
        startSweep();
        QTRY_COMPARE_WITH_TIMEOUT(scanRequests().size(), 1, WAIT_MS);
        // The channel switches while the first reply on both channels is still in flight.
        scan().setActiveScanChannel(EHXScanChannels::S11);
        QTRY_VERIFY_WITH_TIMEOUT(last_slice.count() >= 1, WAIT_MS);
        // Exactly one reply, the one with the old layout, is dropped.
        QCOMPARE(log.count(QtWarningMsg, DROPPED), 1);
        scan().setUserScanPause(true);
        waitForIdleQueue();

        const QList<EmuFrame> requests = scanRequests();
        QCOMPARE(requests[0].header.arg, quint16(0));
        // Argument 1 selects S11 alone.
        QCOMPARE(requests[1].header.arg, quint16(1));
        QCOMPARE(requests[1].data,
                 EmuTwoPortDialect::makeScanRequest(BANDWIDTH_IDX, sliceFrequencies(1e9, 3e9, 1000, 0, 255)));
        QVector<TScanPoint> s11;
        scan().getScanData(EHXScanChannels::S11, 0, 1000, s11);
        QCOMPARE(s11.size(), 1000);
        auto engine = _emu->lock();
        // 254 and 255 sit on either side of the first slice boundary, and 999 is the last point,
        // so a shifted slice would show at one of them.
        for (int i : {0, 254, 255, 999}) {
            const EmuComplex m = engine->dut().measuredS11(double(s11[i].frequency));
            QCOMPARE(s11[i].value, std::complex<float>(float(m.real()), float(m.imag())));
        }
    }

    // The scan finishes only its own elements: a foreign reply leaves its element at the head.
    void foreignElementStaysAtHead()
    {
        auto& queue = CommandQueue::instance();
        QSignalSpy replies(&MDevice::instance(), &MDevice::signalExternalProcessDeviceReply);
        // The handler sends the request itself, so the reply comes back as an external reply that
        // the scan sees but does not own.
        queue.enqueueWithHandler(
            CALIB_RANGE,
            [](const ZData::TCommandHeader& header) { MDevice::instance().sendRequest(header.cmd, {}, 0); },
            0, false);
        QTRY_COMPARE_WITH_TIMEOUT(replies.count(), 1, WAIT_MS);
        // The scan gets a short moment in which it could wrongly finish the foreign element.
        TqsTest::wait(20);
        QVERIFY(!queue.isEmpty());
        QCOMPARE(queue.currentProcess()->header.cmd, CALIB_RANGE);
        // The test finishes the element itself, which empties the queue.
        emit queue.currentProcess()->signalFinishedWork(true);
        QVERIFY(queue.isEmpty());
    }

    // After a failed exchange the reply to the resent request comes with the resend element, which the scan
    // gives back to the queue as its own.
    void resentRequestCompletes()
    {
        // The fault corrupts one scan reply only, so the resend goes through.
        _emu->lock()->addFault(EmuFault::badCrc().forCommand(SCAN));
        QSignalSpy last_slice(&scan(), &SHXDataScan::signalProcessedLastSlice);
        startSweep();
        QTRY_VERIFY_WITH_TIMEOUT(last_slice.count() >= 1, WAIT_MS);
        scan().setUserScanPause(true);
        waitForIdleQueue();
        const QList<EmuFrame> requests = scanRequests();
        // The failed slice is resent with the same bytes, and the sweep then moves to the slice at
        // 253.
        QCOMPARE(requests[1].data, requests[0].data);
        QCOMPARE(requests[2].data, EmuTwoPortDialect::makeScanRequest(
                                       BANDWIDTH_IDX, sliceFrequencies(1e9, 3e9, 1000, 253, 253)));
        QCOMPARE(scan().getProcessedDataSize(EHXScanChannels::S21), 1000);
    }

    // The element of a scan reply is gone (the queue was cleared) before the reply is handled.
    void elementGoneBeforeReplyIsHandled()
    {
        // Clearing the queue as soon as the reply arrives removes the element before the scan
        // handles the reply.
        auto connection = connect(&MDevice::instance(), &MDevice::signalExternalProcessDeviceReply, this,
                                  [] { CommandQueue::instance().clear(); });
        QSignalSpy parsed(&scan(), &SHXDataScan::signalParsedScanChannelData);
        startSweep();
        QTRY_VERIFY_WITH_TIMEOUT(parsed.count() >= 1, WAIT_MS);
        disconnect(connection);
        scan().setUserScanPause(true);
        waitForIdleQueue();
        // The scan neither puts an element back nor finishes a missing one, so the queue stays
        // empty.
        QVERIFY(CommandQueue::instance().isEmpty());
    }

    void transportClosed_data()
    {
        QTest::addColumn<bool>("tcp");
        QTest::newRow("serial port") << false;
        QTest::newRow("TCP link") << true;
    }

    // Either transport closing ends the exchange: paused, flags cleared, CW mode off.
    void transportClosed()
    {
        QFETCH(bool, tcp);
        // A 300 ms delay keeps the first request in flight while the transport closes.
        _emu->lock()->addFault(EmuFault::late(300).forCommand(SCAN));
        startSweep();
        QTRY_COMPARE_WITH_TIMEOUT(scanRequests().size(), 1, WAIT_MS);
        QVERIFY(scan().wasSent());
        QSignalSpy use_cw(&scan(), &SHXDataScan::signalChangedUseCWMode);
        QSignalSpy paused(&scan(), &SHXDataScan::signalScanPause);
        if (tcp)
            emit ZData::DM::TcpLink::instance().signalClosed();
        else
            port().close(true);
        // All of these checks run right after the close, without waiting, so the scan resets
        // during the close itself.
        QVERIFY(scan().isPaused());
        QCOMPARE(paused.count(), 1);
        QVERIFY(!scan().isExpecting());
        QVERIFY(!scan().wasSent());
        QVERIFY(!scan().wasReplied());
        QCOMPARE(use_cw.count(), 1);
        QCOMPARE(use_cw[0][0].toBool(), false);
        // The slicer is back at the first slice, so the next sweep starts a new pass.
        QCOMPARE(scan().getRangeSliced()->getSliceStartIndex(), 0u);
        if (tcp) {
            // The closed link failed the calibration; a finished one resumes the sweep.
            startSweep();
            QTRY_VERIFY_WITH_TIMEOUT(scanRequests().size() >= 2, WAIT_MS);
            scan().setUserScanPause(true);
        }
    }

    // A rewind or CW switch still waiting when the link closes is not carried into the next session:
    // the sweep started afterwards neither pauses at its first slice nor sends a CW request.
    void pendingStepsDropWithTheLink_data()
    {
        QTest::addColumn<bool>("cw");
        QTest::newRow("rewind") << false;
        QTest::newRow("CW switch") << true;
    }

    void pendingStepsDropWithTheLink()
    {
        QFETCH(bool, cw);
        LogCapture log;
        // A reply short enough to cross the pseudo-terminal in one piece (see below).
        scan().getRangeSliced()->setPoints(11, true);
        _emu->lock()->addFault(EmuFault::late(300).forCommand(SCAN));
        startSweep();
        QTRY_COMPARE_WITH_TIMEOUT(scanRequests().size(), 1, WAIT_MS);
        if (cw)
            scan().setUseCWMode(true);
        else
            scan().rewindAfterIteration();
        // Only the link's closing is emitted. The serial port stays open and the delayed reply
        // still arrives on it.
        emit ZData::DM::TcpLink::instance().signalClosed();
        QVERIFY(scan().isPaused());
        _emu->lock()->clearFaults();
        waitForIdleQueue();
        // Only the link's announcement was faked: the late reply still crosses the open port. It is
        // dropped whole before the next session begins, so that none of it lands on that session's requests.
        QTRY_VERIFY_WITH_TIMEOUT(log.contains(QtWarningMsg, "MDeviceMessage >> got data while NOT receiving"),
                                 WAIT_MS);

        const int before = scanRequests().size();
        // A new start with the cleared faults. The sweep must run on without a leftover pause or
        // CW request.
        startSweep();
        QTRY_VERIFY_WITH_TIMEOUT(scanRequests().size() >= before + 6, WAIT_MS);
        QVERIFY(!scan().isPaused());
        scan().setUserScanPause(true);
        waitForIdleQueue();
        // No 10-byte, single-frequency request follows the new start.
        for (const EmuFrame& frame : scanRequests().mid(before))
            QVERIFY(frame.data.size() != 10);
    }

    void failedCalibrationRefusesRequests()
    {
        LogCapture log;
        // A failed state plus the finished signal keeps the scan paused. Unpausing and enqueuing
        // afterwards must still send nothing.
        calibration().setCalibrationState(ECalibrationState::Failed);
        emit calibration().signalFinishedCalibration();
        QVERIFY(scan().isPaused());
        scan().setUserScanPause(false);
        scan().enqueueRequestScan();
        waitForIdleQueue();
        QCOMPARE(scanRequests().size(), 0);
        QVERIFY(log.contains(QtWarningMsg,
                             "SHXDataScan >> calibration not finished successfully, keeping scanner paused"));
        QCOMPARE(log.count(QtWarningMsg, "SHXDataScan >> calibration state prevents enqueuing scan: 3"), 1);
        scan().setUserScanPause(true);
    }

    void restore_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QList<double>>("range"); // start, stop, points
        QTest::addColumn<QList<int>>("values");   // el delay, ref resist, window, cw MHz
        QTest::addColumn<QList<bool>>("flags");   // el delay, ref resist, averaging

        const QList<double> standard{1e9, 3e9, 1000};
        const QList<int> defaults{0, 50, 1, 123};
        const QList<bool> off{false, false, false};
        QTest::newRow("missing keys") << "  other: 1\n" << standard << defaults << off;
        QTest::newRow("values as written")
            << "  start_hz: 100000000\n  end_hz: 200000000\n  points_amount: 201\n  el_delay_value: -120\n"
               "  el_delay_enabled: true\n  cw_mode_value_hz: 2000000000\n  time_avg_window_size: 7\n"
               "  time_avg_enabled: true\n  ref_resist_value: 75\n  ref_resist_enabled: true\n"
            << QList<double>{1e8, 2e8, 201} << QList<int>{-120, 75, 7, 2000} << QList<bool>{true, true, true};
        // A start written in exponent form or with a fraction is not taken as whole hertz, so the
        // grid keeps its standard values.
        QTest::newRow("start in exponent") << "  start_hz: 1.5e9\n" << standard << defaults << off;
        QTest::newRow("start with a fraction") << "  start_hz: 1500000000.5\n" << standard << defaults << off;
        QTest::newRow("stop as text") << "  end_hz: abc\n" << standard << defaults << off;
        QTest::newRow("negative stop") << "  end_hz: -5\n" << standard << defaults << off;
        QTest::newRow("start as a group") << "  start_hz:\n    a: 1\n" << standard << defaults << off;
        QTest::newRow("points above the buffers") << "  points_amount: 5000\n" << standard << defaults << off;
        // One point cannot make a grid, and the restore gives 2 points.
        QTest::newRow("one point") << "  points_amount: 1\n" << QList<double>{1e9, 3e9, 2} << defaults << off;
        // The delay is clamped to ±9999, while a value beyond 32 bits is ignored and the default
        // stays.
        QTest::newRow("delay above") << "  el_delay_value: 20000\n"
                                     << standard << QList<int>{9999, 50, 1, 123} << off;
        QTest::newRow("delay below") << "  el_delay_value: -20000\n"
                                     << standard << QList<int>{-9999, 50, 1, 123} << off;
        QTest::newRow("delay beyond 32 bits") << "  el_delay_value: 99999999999\n"
                                              << standard << defaults << off;
        // The resistance is clamped to the range 25 to 100: 10 becomes 25 and 200 becomes 100.
        QTest::newRow("resistance below") << "  ref_resist_value: 10\n"
                                          << standard << QList<int>{0, 25, 1, 123} << off;
        QTest::newRow("resistance above") << "  ref_resist_value: 200\n"
                                          << standard << QList<int>{0, 100, 1, 123} << off;
        // A window of 0 keeps the default 1, and 150 is clamped to 100.
        QTest::newRow("window 0") << "  time_avg_window_size: 0\n" << standard << defaults << off;
        QTest::newRow("window 150") << "  time_avg_window_size: 150\n"
                                    << standard << QList<int>{0, 50, 100, 123} << off;
        // yes, on and y are read as true. The number 1 is not read as a boolean.
        QTest::newRow("boolean words")
            << "  el_delay_enabled: yes\n  ref_resist_enabled: on\n  time_avg_enabled: y\n"
            << standard << defaults << QList<bool>{true, true, true};
        QTest::newRow("boolean as number") << "  el_delay_enabled: 1\n" << standard << defaults << off;
    }

    void restore()
    {
        QFETCH(QString, body);
        QFETCH(QList<double>, range);
        QFETCH(QList<int>, values);
        QFETCH(QList<bool>, flags);
        ZCore::MSettings::instance().settings()->parseRaw(scanText(body));
        QSignalSpy processed(&scan(), &SHXDataScan::signalProcessedScanChannelData);
        QSignalSpy post_process(&scan(), &SHXDataScan::signalChangedPostProcess);
        scan().restoreSettings();

        const auto* slicer = scan().getRangeSliced();
        QCOMPARE(slicer->getStartFreq().hz(), range[0]);
        QCOMPARE(slicer->getStopFreq().hz(), range[1]);
        QCOMPARE(double(slicer->getPoints()), range[2]);
        QCOMPARE(scan().getElDelayValue(), values[0]);
        QCOMPARE(int(scan().getRefResistValue()), values[1]);
        QCOMPARE(int(scan().getTimeAvgWindowSize()), values[2]);
        QCOMPARE(scan().getCWModeValue().hz(), values[3] * 1e6);
        QCOMPARE(scan().isElDelayEnabled(), flags[0]);
        QCOMPARE(scan().isRefResistEnabled(), flags[1]);
        QCOMPARE(scan().isTimeAvgEnabled(), flags[2]);
        // Restoring always leaves S11 as the active channel, whatever the profile says.
        QCOMPARE(scan().getActiveScanChannel(), EHXScanChannels::S11);
        // Only the two correction switches are announced; the averaging steps are silent.
        QCOMPARE(processed.count(), 0);
        QCOMPARE(post_process.count(), 2);
    }

    void restoreWithoutProfile()
    {
        // The value is set before the settings are unloaded, so an unchanged 77 shows that
        // restoring without a profile touches nothing.
        scan().setElDelayValue(77);
        LogCapture log;
        ZCore::MSettings::instance().unloadSettings();
        scan().restoreSettings();
        QVERIFY(log.contains(QtWarningMsg, "SHXDataScan >> no settings loaded"));
        QCOMPARE(scan().getElDelayValue(), 77);
    }

    // Start and stop go to the profile as whole hertz, so that they read back.
    void saveAndRestore()
    {
        // A centre of 1234567890.75 gives a start with a fraction, which must be written as whole
        // hertz.
        scan().getRangeSliced()->setCenter(ZCore::TFrequency(1234567890.75), true);
        scan().setRefResistValue(30);
        scan().setTimeAvgWindowSize(4);
        scan().saveSettings();
        ZCore::ZSettings* settings = ZCore::MSettings::instance().settings();
        settings->endAllGroups();
        settings->beginGroup("Scan");
        const QString start_text = settings->value("start_hz").as<QString>();
        settings->endAllGroups();
        // The cast truncates the start to whole hertz, the same form the profile holds.
        const quint64 start = quint64(scan().getRangeSliced()->getStartFreq().hz());
        QCOMPARE(start_text, QString::number(start));

        // The values are changed before restoring, so reading back 30 and 4 proves they came from
        // the profile.
        scan().setRefResistValue(50);
        scan().setTimeAvgWindowSize(1);
        scan().restoreSettings();
        QCOMPARE(scan().getRangeSliced()->getStartFreq().hz(), double(start));
        QCOMPARE(int(scan().getRefResistValue()), 30);
        QCOMPARE(int(scan().getTimeAvgWindowSize()), 4);
    }

    void defaultsOnlyForTheMainApplication_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QStringList>("keys");
        // Only state 0 writes the default keys. States 1 and 255 write nothing.
        QTest::newRow("main application") << 0 << scanDefaultKeys();
        QTest::newRow("boot loader") << 1 << QStringList();
        QTest::newRow("no device") << 255 << QStringList();
    }

    void defaultsOnlyForTheMainApplication()
    {
        QFETCH(int, state);
        QFETCH(QStringList, keys);
        QStringList written;
        const YAML::Node group = generateScanDefaults(scan(), state, written);
        QCOMPARE(written, keys);
        if (!keys.isEmpty()) {
            QCOMPARE(group["start_hz"].Scalar(), std::string("1000000000"));
            QCOMPARE(group["cw_mode_value_hz"].Scalar(), std::string("123000000"));
        }
    }

    void setterClamps()
    {
        QSignalSpy delay(&scan(), &SHXDataScan::signalChangedElDelayValue);
        QSignalSpy resist(&scan(), &SHXDataScan::signalChangedRefResistValue);
        // -50000 is clamped to -9999 and still announced once.
        scan().setElDelayValue(-50000);
        QCOMPARE(scan().getElDelayValue(), -9999);
        QCOMPARE(delay.count(), 1);
        scan().setRefResistValue(200);
        QCOMPARE(int(scan().getRefResistValue()), 100);
        QCOMPARE(resist.count(), 1);
        // Without correction the resistance in use stays at 50, even though the stored value is
        // 100.
        QCOMPARE(scan().getRefResistance(), 50.0f);
        scan().setRefResistEnabled(true);
        QCOMPARE(scan().getRefResistance(), 100.0f);
        scan().setRefResistEnabled(false);
    }

    // Data getters copy at most what exists from the start index.
    void dataGetters()
    {
        startSweep();
        QTRY_VERIFY_WITH_TIMEOUT(scan().getProcessedDataSize(EHXScanChannels::S21) == 1000, WAIT_MS);
        scan().setUserScanPause(true);
        waitForIdleQueue();

        // out starts with 3 elements. A zero-length request must leave it empty, so the getter
        // replaces the contents instead of appending.
        QVector<TScanPoint> out(3);
        scan().getScanData(EHXScanChannels::S21, 0, 0, out);
        QVERIFY(out.isEmpty());
        // 5000 requested points are cut to the 1000 that exist.
        scan().getScanData(EHXScanChannels::S21, 0, 5000, out);
        QCOMPARE(out.size(), 1000);
        // From index 990 only 10 points remain.
        scan().getScanData(EHXScanChannels::S21, 990, 50, out);
        QCOMPARE(out.size(), 10);
        scan().getRawScanData(EHXScanChannels::S11, 999, 1000, out);
        QCOMPARE(out.size(), 1);
        // A start index of 1000 is one past the end, so the result is empty.
        scan().getRawScanData(EHXScanChannels::S11, 1000, 1, out);
        QVERIFY(out.isEmpty());
        // Neither the unknown channel 7 nor the start past the end yields any point.
        scan().getScanData(EHXScanChannels(7), 4000000000u, 1, out);
        QVERIFY(out.isEmpty());

        // Index 5000 is clamped to the last point at 3 GHz, and -4 to the first point at 1 GHz.
        QCOMPARE(scan().getScanPoint(EHXScanChannels::S21, 5000).frequency, 3000000000ULL);
        QCOMPARE(scan().getScanPoint(EHXScanChannels::S21, -4).frequency, 1000000000ULL);
        QVERIFY(scan().isValidPointIndex(EHXScanChannels::S11, 999));
        QVERIFY(!scan().isValidPointIndex(EHXScanChannels::S11, 1000));
        scan().slotClearBuffersData();
        // After the buffers are cleared, a point reads with frequency 0.
        QCOMPARE(scan().getScanPoint(EHXScanChannels::S21, 3).frequency, 0ULL);
    }

    void bandwidthIndexRestore_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("index");
        QTest::newRow("in the list") << "2" << 2;
        // 7 lies past the four bandwidths and gives the last index, 3.
        QTest::newRow("beyond the list") << "7" << 3;
        // 300 also ends at index 3. Text that is not a number gives index 0.
        QTest::newRow("low 8 bits beyond the list") << "300" << 3;
        QTest::newRow("text") << "wide" << 0;
    }

    // The instrument lists four bandwidths.
    void bandwidthIndexRestore()
    {
        QFETCH(QString, value);
        QFETCH(int, index);
        QCOMPARE(ZData::HX::SHXDeviceParams::instance().getBandwidths().size(), 4);
        ZCore::MSettings::instance().settings()->parseRaw("Calibration:\n  bandwidth_idx: " + value + "\n");
        calibration().restoreSettings();
        QCOMPARE(int(calibration().getBandwidthIdx()), index);
    }

private:
    void startSweep() { TwoPortSession::startSweep(); }

    void waitForIdleQueue() { QVERIFY(TwoPortSession::waitForIdleQueue()); }

    // Tells order whether each stored slice was the last of its pass.
    static void connectPassEnds(SliceRequestOrder& order, QObject& context)
    {
        QObject::connect(&scan(), &SHXDataScan::signalParsedScanChannelData, &context,
                         [&order](EHXScanChannels, uint start, ushort length) {
                             order.stored(start + length >= scan().getRangeSliced()->getPoints());
                         });
    }

    static QVector<TScanPoint> processedPoints(EHXScanChannels channel)
    {
        QVector<TScanPoint> points;
        // std::max stops a negative size from turning into a huge unsigned count.
        scan().getScanData(channel, 0, uint(std::max(0, scan().getProcessedDataSize(channel))), points);
        return points;
    }

    QList<EmuFrame> scanRequests() const
    {
        QList<EmuFrame> frames;
        // Only scan frames are kept, so start-up and other commands never shift the indexes the
        // tests use.
        for (const EmuFrame& frame : _emu->requests())
            if (frame.header.cmd == SCAN)
                frames << frame;
        return frames;
    }

    QTemporaryDir _data;
    std::unique_ptr<InstrumentEmulator> _emu;
    RecordingBoxPresenter* _boxes = nullptr;
};

QTEST_GUILESS_MAIN(TestHXDataScan)
#include "tst_hxdatascan.moc"
