// The reflectometer data scan against the instrument emulator (type 8) on a pseudo-terminal, through the
// real serial port, device manager and command queue. The test stands in for the calibration service:
// it declares the calibration finished when it wants the sweep to start.
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MDevice.h"
#include "core/managers/MSettings.h"
#include "core/managers/dm/CommandQueue.h"
#include "core/managers/dm/EDeviceCommands.h"
#include "core/managers/dm/SerialPort.h"
#include "core/managers/dm/TcpLink.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/TQ/STQDataScan.h"
#include "core/services/TQ/cal/STQCalibration.h"

#include "support/CalibTestHelpers.h"
#include "support/EmuReflectometerDialect.h"
#include "support/EventWait.h"
#include "support/InstrumentEmulator.h"
#include "support/LogCapture.h"
#include "support/OtherReplyLength.h"
#include "support/PassEndPauses.h"
#include "support/RangeSetters.h"
#include "support/RecordingBoxPresenter.h"
#include "support/ScanDefaults.h"
#include "support/ScanInFlight.h"
#include "support/TQCalibrationStandIn.h"
#include "support/TwoPortSession.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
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
using ZData::TQ::STQCalibration;
using ZData::TQ::STQDataScan;

namespace {

const quint16 SCAN = cmdCode(EDeviceCommands::DA_GET_SCAN_DATA);
const quint16 CW = cmdCode(EDeviceCommands::SET_CW_MODE);
constexpr int WAIT_MS = 5000;
constexpr quint8 BANDWIDTH_IDX = 1;
const QString DROPPED = QStringLiteral("STQDataScan >> dropping scan request");

STQDataScan& scan()
{
    return STQDataScan::instance();
}

SerialPort& port()
{
    return SerialPort::instance();
}

// The frequencies of the sweep's slices as the slicer hands them out: whole Hz, the last one at the stop.
QVector<quint64> sliceFrequencies(quint32 first, int count)
{
    const double step = 2e9 / 999.0;
    QVector<quint64> hz;
    for (int u = 0; u < count; ++u)
        hz << (first + u == 999 ? 3000000000ULL : quint64(1e9 + double(first + u) * step));
    return hz;
}

bool waitForIdleQueue()
{
    return TwoPortSession::waitForIdleQueue();
}

} // namespace

class TestTQDataScan : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        _boxes = RecordingBoxPresenter::install();
        QVERIFY(_data.isValid());
        QVERIFY(TwoPortSession::initManagers(_data.path()));
        keepTQCalibrationOutOfStartup();
    }

    // Every test starts with a reflectometer through its start-up, the sweep paused before its first
    // slice, waiting for the test to finish the calibration.
    void init()
    {
        _emu = TwoPortSession::openReflectometer();
        QVERIFY(_emu);
        QVERIFY(scan().isPaused());
        QCOMPARE(scan().getRangeSliced()->getPoints(), 1000u);
        QCOMPARE(scan().getRangeSliced()->getSlicesCount(), quint16(9));
        STQCalibration::instance().setBandwidthIdx(BANDWIDTH_IDX);
        _emu->lock()->clearRequests();
    }

    void cleanup()
    {
        port().close(true);
        _emu.reset();
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        QVERIFY(CommandQueue::instance().isEmpty());
        QVERIFY(QDir(_data.path() + "/profiles/VNA_TQ").removeRecursively());
    }

    // Paused, the service sends nothing; the finished calibration starts the sweep: 1000 points in 9
    // requests of 124 points and one of 8 ending at the stop, progress per slice, then the next sweep.
    void sweepOf1000Points()
    {
        scan().slotStart();
        QVERIFY(waitForIdleQueue());
        QCOMPARE(requests(SCAN).size(), 0);

        QSignalSpy progress(&scan(), &STQDataScan::signalReportScanProgress);
        QSignalSpy parsed(&scan(), &STQDataScan::signalParsedScanChannelData);
        QSignalSpy last_slice(&scan(), &STQDataScan::signalProcessedLastSlice);
        QVERIFY(sweepUntil([&] { return requests(SCAN).size() >= 10; }));

        const QList<EmuFrame> sent = requests(SCAN);
        for (int k = 0; k < 9; ++k) {
            const int count = k < 8 ? 124 : 8;
            QCOMPARE(sent[k].header.arg, quint16(0));
            QCOMPARE(sent[k].data.size(), 2 + 8 * count);
            QCOMPARE(quint8(sent[k].data.at(0)), BANDWIDTH_IDX);
            QCOMPARE(quint8(sent[k].data.at(1)), quint8(count));
            QCOMPARE(sent[k].data, EmuVnaDialect::makeScanRequest(BANDWIDTH_IDX,
                                                                  sliceFrequencies(quint32(124 * k), count)));
            QCOMPARE(parsed[k][0].toUInt(), quint32(124 * k));
            QCOMPARE(parsed[k][1].value<ushort>(), ushort(count));
        }
        QCOMPARE(quint8(sent[0].data.at(1)), quint8(0x7C));
        QCOMPARE(qFromLittleEndian<quint64>(sent[8].data.constData() + 2 + 7 * 8), 3000000000ULL);
        // The next sweep starts at once with the first slice.
        QCOMPARE(sent[9].data, sent[0].data);

        const QList<int> percents{11, 22, 33, 44, 55, 66, 77, 88, 100};
        for (int k = 0; k < 9; ++k)
            QCOMPARE(int(progress[k][0].value<ushort>()), percents[k]);
        QVERIFY(last_slice.count() >= 1);

        QVector<TScanPoint> points;
        scan().getScanData(0, 1000, points);
        QCOMPARE(points.size(), 1000);
        const QVector<quint64> all = sliceFrequencies(0, 1000);
        auto engine = _emu->lock();
        for (int i : {0, 123, 124, 991, 992, 999}) {
            QCOMPARE(points[i].frequency, all[i]);
            const EmuComplex m = engine->dut().measuredS11(double(all[i]));
            QCOMPARE(points[i].value, std::complex<float>(float(m.real()), float(m.imag())));
        }
    }

    // The user's pause: the reply in flight is dropped and its slice asked for again on resume.
    void pauseDropsReplyInFlight()
    {
        _emu->lock()->addFault(EmuFault::late(200).forCommand(SCAN));
        startSweep();
        QTRY_COMPARE_WITH_TIMEOUT(requests(SCAN).size(), 1, WAIT_MS);
        LogCapture log;
        scan().setUserScanPause(true);
        QTRY_VERIFY_WITH_TIMEOUT(log.contains(QtWarningMsg, DROPPED), WAIT_MS);
        QVERIFY(log.contains(
            QtInfoMsg, "STQDataScan >> enqueued redundant request scan; reverting to last point index"));
        QVERIFY(waitForIdleQueue());
        QCOMPARE(requests(SCAN).size(), 1);
        QVERIFY(!scan().hasScanData());

        scan().setUserScanPause(false);
        QTRY_VERIFY_WITH_TIMEOUT(requests(SCAN).size() >= 2, WAIT_MS);
        QCOMPARE(requests(SCAN)[1].data, requests(SCAN)[0].data);
        QVERIFY(pauseAndIdle());
    }

    // A reply whose count, length or values cannot be trusted is refused with a warning; the slice is asked
    // for again and the sweep goes on with the next good reply.
    void untrustedReplies_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // put on the wire at offset
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("kept"); // bytes of the reply kept, all when -1
        QTest::addColumn<QString>("reason");
        const QString out_of_range = "slice length out of range";
        const QString short_reply = "reply shorter than its slice length";
        const QString not_finite = "a value is not a finite number";
        QTest::newRow("NaN") << QByteArray::fromHex("0000c07f") << 0 << -1 << out_of_range;
        QTest::newRow("negative") << QByteArray::fromHex("000080bf") << 0 << -1 << out_of_range;
        QTest::newRow("125 of 124 asked") << QByteArray::fromHex("0000fa42") << 0 << -1 << short_reply;
        QTest::newRow("payload a byte short") << QByteArray() << 0 << 8 + 124 * 8 - 1 << short_reply;
        QTest::newRow("header only") << QByteArray() << 0 << 4 << "reply shorter than its header";
        QTest::newRow("NaN real part") << QByteArray::fromHex("0000c07f") << 8 + 8 * 5 << -1 << not_finite;
        QTest::newRow("infinite imaginary part of the last point")
            << QByteArray::fromHex("0000807f") << 8 + 8 * 123 + 4 << -1 << not_finite;
        QTest::newRow("minus infinity") << QByteArray::fromHex("000080ff") << 8 << -1 << not_finite;
    }

    void untrustedReplies()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, offset);
        QFETCH(int, kept);
        QFETCH(QString, reason);
        _emu->lock()->addFault(
            (bytes.isEmpty() ? EmuFault::shortPayload(kept) : EmuFault::overwrite(offset, bytes))
                .forCommand(SCAN));
        QSignalSpy last_slice(&scan(), &STQDataScan::signalProcessedLastSlice);
        QStringList off_grid;
        QObject listener;
        connect(&scan(), &STQDataScan::signalProcessedScanChannelData, &listener,
                [&] { off_grid << offGridPoint(processedPoints(), *scan().getRangeSliced()); });
        LogCapture log;
        QVERIFY(sweepUntil([&] { return last_slice.count() >= 1; }));

        QCOMPARE(log.count(QtWarningMsg, "STQDataScan >> refused scan reply: " + reason), 1);
        const QList<EmuFrame> sent = requests(SCAN);
        QCOMPARE(sent[1].data, sent[0].data);
        QCOMPARE(sent[2].data, EmuVnaDialect::makeScanRequest(BANDWIDTH_IDX, sliceFrequencies(124, 124)));
        QCOMPARE(scan().getProcessedDataSize(), 1000);
        QVector<TScanPoint> points = processedPoints();
        for (const TScanPoint& point : points)
            QVERIFY(std::isfinite(point.value.real()) && std::isfinite(point.value.imag()));
        off_grid.removeAll(QString());
        QCOMPARE(off_grid, QStringList());
    }

    void otherReplyLengths_data()
    {
        QTest::addColumn<int>("count"); // points every reply claims and holds; a slice asks for 124
        QTest::newRow("shorter, 100 of 124") << 100;
        QTest::newRow("none of 124") << 0;
        QTest::newRow("longer, 127 of 124") << 127;
    }

    // An instrument that answers every slice with another count than asked, after a pass as asked: each
    // reply is reported and read up to the shorter of the two, its points at the frequencies asked for; the
    // rest of a slice keeps the pass before. Nothing is refused or asked twice, and the trace follows the
    // instrument.
    void otherReplyLengths()
    {
        QFETCH(int, count);
        constexpr int asked = 124;
        ZData::DS::ARangeSliced* range = scan().getRangeSliced();
        range->setPoints(2 * asked, true);
        QSignalSpy last_slice(&scan(), &STQDataScan::signalProcessedLastSlice);
        QVERIFY(sweepUntil([&] { return last_slice.count() >= 1; }));
        const QVector<TScanPoint> before = processedPoints();
        QCOMPARE(offGridPoint(before, *range), QString());
        {
            auto engine = _emu->lock();
            engine->dut().attachLoad([](double hz) { return EmuComplex(0.2, -hz * 1e-10); });
            for (const EmuFault& fault : repliesOfCount(SCAN, asked, count, 8))
                engine->addFault(fault);
            engine->clearRequests();
        }
        QSignalSpy parsed(&scan(), &STQDataScan::signalParsedScanChannelData);
        LogCapture log;
        scan().setUserScanPause(false);
        QVERIFY(TqsTest::waitFor([&] { return parsed.count() >= 6; }, WAIT_MS));
        // Before the pause, which drops the reply then in flight.
        QCOMPARE(log.count(QtWarningMsg, "STQDataScan >> refused scan reply"), 0);
        QCOMPARE(log.count(QtWarningMsg, DROPPED), 0);
        QCOMPARE(log.count(QtWarningMsg, otherSliceLengthText()), parsed.count());
        QVERIFY(pauseAndIdle());

        const int held = std::min(count, asked);
        for (const QList<QVariant>& slice : qAsConst(parsed))
            QCOMPARE(int(slice[1].value<ushort>()), held);
        const QList<EmuFrame> sent = requests(SCAN);
        for (int k = 0; k < sent.size(); ++k) {
            QVector<quint64> hz;
            for (int i = 0; i < asked; ++i)
                hz << range->frequencyAt(quint32(asked * (k % 2) + i));
            QCOMPARE(sent[k].data, EmuVnaDialect::makeScanRequest(BANDWIDTH_IDX, hz));
        }
        auto engine = _emu->lock();
        QCOMPARE(unexpectedPoint(processedPoints(), before, asked, held,
                                 [&](quint64 hz) {
                                     const EmuComplex m = engine->dut().measuredS11(double(hz));
                                     return std::complex<float>(float(m.real()), float(m.imag()));
                                 }),
                 QString());
        if (held > 0)
            QVERIFY(processedPoints()[0].value != before[0].value);
    }

    void changeWithRequestInFlight_data()
    {
        QTest::addColumn<QString>("setter");
        QTest::addColumn<double>("value");
        QTest::newRow("start typed") << "start" << 1.5e9;
        QTest::newRow("stop typed") << "stop" << 2.2e9;
        QTest::newRow("points") << "points" << 500.0;
        QTest::newRow("centre") << "center" << 2.5e9;
    }

    // The range changes while a request is out: its late reply is dropped, never stored under the new
    // grid; every announced sweep holds only points of the grid in force, and the new grid fills up.
    void changeWithRequestInFlight()
    {
        QFETCH(QString, setter);
        QFETCH(double, value);
        _emu->lock()->addFault(EmuFault::late(150).forCommand(SCAN));
        ZData::DS::ARangeSliced* range = scan().getRangeSliced();
        QStringList off_grid;
        int updates = 0;
        QObject listener;
        connect(&scan(), &STQDataScan::signalProcessedScanChannelData, &listener, [&] {
            ++updates;
            off_grid << offGridPoint(processedPoints(), *range);
        });
        QSignalSpy last_slice(&scan(), &STQDataScan::signalProcessedLastSlice);
        LogCapture log;
        startSweep();
        QTRY_COMPARE_WITH_TIMEOUT(requests(SCAN).size(), 1, WAIT_MS);
        applyRangeSetter(*range, setter, ZCore::TFrequency(value), true);
        QVERIFY(TqsTest::waitFor([&] { return last_slice.count() >= 1; }, WAIT_MS) && pauseAndIdle());

        QCOMPARE(log.count(QtWarningMsg, "STQDataScan >> scan reply of an earlier range"), 1);
        QVERIFY(updates >= int(range->getSlicesCount()));
        off_grid.removeAll(QString());
        QCOMPARE(off_grid, QStringList());
        QCOMPARE(scan().getProcessedDataSize(), int(range->getPoints()));
        // The first request after the change asks for the first slice of the new grid.
        QVector<quint64> first;
        for (quint32 i = 0; i < std::min<quint32>(124, range->getPoints()); ++i)
            first << range->frequencyAt(i);
        QCOMPARE(requests(SCAN)[1].data, EmuVnaDialect::makeScanRequest(BANDWIDTH_IDX, first));
    }

    // With no standard measured and no step waiting, the next request is on the wire before the points of a
    // reply are announced to the charts, at the end of a pass too.
    void nextRequestBeforeTheAnnouncement()
    {
        SliceRequestOrder order;
        QObject listener;
        connect(&scan(), &STQDataScan::signalParsedScanChannelData, &listener,
                [&](uint start, ushort length) {
                    order.stored(start + length >= scan().getRangeSliced()->getPoints());
                });
        connect(&scan(), &STQDataScan::signalProcessedScanChannelData, &listener, [&] {
            if (!scan().isPaused())
                order.announced(SCAN);
        });
        QVERIFY(sweepUntil([&] { return order.passEnds() >= 2; }));
        QCOMPARE(order.misordered(), QStringList());
    }

    void passEndPauseAsksEachSliceOnce_data() { addPassEndPauseRows(); }

    // A pause at the end of a pass takes effect before the next request is queued: the instrument is asked
    // for every slice once, in order, and no reply is dropped.
    void passEndPauseAsksEachSliceOnce()
    {
        QFETCH(PassEndPauses::Source, source);
        const bool standards = source == PassEndPauses::Source::FinishedStandard;
        STQCalibration& calibration = STQCalibration::instance();
        PassEndPauses pauses(scan(), source, [&] {
            scan().rewindAfterIteration();
            if (standards)
                calibration.setupCalibration(ZData::TQ::CAL::OPEN);
        });
        QObject listener;
        connect(&scan(), &STQDataScan::signalParsedScanChannelData, &listener,
                [&](uint start, ushort length) {
                    pauses.stored(start + length >= scan().getRangeSliced()->getPoints());
                });
        connect(&calibration, &STQCalibration::signalFinishedCalibType, &listener,
                [&] { pauses.finishedStandard(); });
        LogCapture log;
        if (standards)
            pauses.start();
        else
            startSweep();
        QVERIFY(TqsTest::waitFor([&] { return pauses.count() >= 3 && requests(SCAN).size() >= 3 * 9 + 2; },
                                 WAIT_MS));
        pauses.stop();
        // The standard being measured finishes and resumes the scan.
        QVERIFY(!standards ||
                TqsTest::waitFor([&] { return !calibration.isMeasuringStandard() && !scan().isPaused(); },
                                 WAIT_MS));
        QCOMPARE(log.count(QtWarningMsg, DROPPED), 0);
        QVERIFY(pauseAndIdle());
        const QList<EmuFrame> sent = requests(SCAN);
        QCOMPARE(slicesOutOfTurn(sent, 9), QStringList());
        QCOMPARE(sent[0].data, EmuVnaDialect::makeScanRequest(BANDWIDTH_IDX, sliceFrequencies(0, 124)));
    }

    // CW on pauses the sweep and sends one 0xD1C4 with the frequency; a new value sends another; off
    // resumes the sweep.
    void continuousWave()
    {
        scan().setCWModeValue(ZCore::TFrequency(2.5e9));
        QVERIFY(waitForIdleQueue());
        QCOMPARE(requests(CW).size(), 0);

        startSweep();
        QTRY_VERIFY_WITH_TIMEOUT(requests(SCAN).size() >= 2, WAIT_MS);
        QSignalSpy paused(&scan(), &STQDataScan::signalScanPause);
        QSignalSpy use_cw(&scan(), &STQDataScan::signalChangedUseCWMode);
        scan().setUseCWMode(true);
        QVERIFY(scan().isPaused());
        QCOMPARE(paused.count(), 1);
        QCOMPARE(paused[0][0].toBool(), true);
        QCOMPARE(use_cw.count(), 1);
        QVERIFY(waitForIdleQueue());
        const int scans = requests(SCAN).size();
        QList<EmuFrame> cw = requests(CW);
        QCOMPARE(cw.size(), 1);
        QCOMPARE(cw[0].header.arg, quint16(0));
        QCOMPARE(cw[0].data, QByteArray::fromHex("00f9029500000000")); // 2.5 GHz
        QCOMPARE(_emu->lock()->reflectometer()->cwFrequency(), qint64(2500000000));

        // Beyond the instrument's 6200 MHz the value is held at the limit.
        scan().setCWModeValue(ZCore::TFrequency(7e9));
        QTRY_COMPARE_WITH_TIMEOUT(requests(CW).size(), 2, WAIT_MS);
        QVERIFY(waitForIdleQueue());
        QCOMPARE(_emu->lock()->reflectometer()->cwFrequency(), qint64(6200000000));
        QCOMPARE(requests(SCAN).size(), scans);

        scan().setUseCWMode(false);
        QVERIFY(!scan().isPaused());
        QTRY_VERIFY_WITH_TIMEOUT(requests(SCAN).size() > scans, WAIT_MS);
        QVERIFY(pauseAndIdle());
        QCOMPARE(requests(CW).size(), 2);
    }

    void cwCommandWaitsTenSeconds() { QCOMPARE(ZData::replyTimeoutMs(CW), 10000); }

    // A stored CW frequency above the instrument's range is held at its top once the range arrives.
    void storedCWClampedByTheScanRange()
    {
        ZCore::MSettings::instance().settings()->parseRaw(
            "General:\n  app_ver: \"2.11.10\"\nScan:\n  cw_mode_value_hz: 7000000000\n");
        scan().restoreSettings();
        QCOMPARE(scan().getCWModeValue().hz(), 7e9);
        QSignalSpy range(&scan(), &STQDataScan::signalProcessedScanRange);
        emit MDevice::instance().signalGotDeviceParam(ZData::EDeviceOptions::SCAN_RANGE);
        QCOMPARE(range.count(), 1);
        QCOMPARE(scan().getCWModeValue().hz(), 6.2e9);
    }

    void linkClosed_data()
    {
        QTest::addColumn<bool>("tcp");
        QTest::newRow("serial port") << false;
        QTest::newRow("TCP link") << true;
    }

    // Either transport closing ends the exchange: paused, flags cleared, CW mode off, the pass restarted.
    void linkClosed()
    {
        QFETCH(bool, tcp);
        _emu->lock()->addFault(EmuFault::late(300).forCommand(SCAN));
        startSweep();
        QTRY_COMPARE_WITH_TIMEOUT(requests(SCAN).size(), 1, WAIT_MS);
        QVERIFY(scan().wasSent());
        QSignalSpy use_cw(&scan(), &STQDataScan::signalChangedUseCWMode);
        QSignalSpy paused(&scan(), &STQDataScan::signalScanPause);
        QCOMPARE(state(), QStringLiteral("running, expecting, sent, slice at 0"));
        if (tcp)
            emit ZData::DM::TcpLink::instance().signalClosed();
        else
            port().close(true);
        QCOMPARE(state(), QStringLiteral("paused, slice at 0"));
        QCOMPARE(paused.count(), 1);
        QCOMPARE(use_cw.count(), 1);
        QCOMPARE(use_cw[0][0].toBool(), false);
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
        if (running) {
            startSweep();
            QTRY_VERIFY_WITH_TIMEOUT(requests(SCAN).size() >= 2, WAIT_MS);
        }
        QSignalSpy finished(&scan(), &STQDataScan::signalFinishedIteration);
        scan().rewindAfterIteration();
        QVERIFY(TqsTest::waitFor([&] { return finished.count() == 1; }, WAIT_MS) && waitForIdleQueue());
        const int sent = requests(SCAN).size();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(state(), QStringLiteral("paused, slice at 0"));
        QCOMPARE(scan().getProcessedDataSize(), 0);

        scan().setScanPause(false, true);
        QTRY_VERIFY_WITH_TIMEOUT(requests(SCAN).size() > sent, WAIT_MS);
        QCOMPARE(requests(SCAN)[sent].data,
                 EmuVnaDialect::makeScanRequest(BANDWIDTH_IDX, sliceFrequencies(0, 124)));
        QVERIFY(pauseAndIdle());
    }

    void restore_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("points");
        QTest::addColumn<QList<int>>("values"); // el delay, ref resist, window
        QTest::newRow("missing keys") << "  other: 1\n" << 1000 << QList<int>{0, 50, 1};
        QTest::newRow("as written")
            << "  points_amount: 201\n  el_delay_value: -120\n  ref_resist_value: 75\n"
               "  time_avg_window_size: 7\n"
            << 201 << QList<int>{-120, 75, 7};
        QTest::newRow("resistance 300") << "  ref_resist_value: 300\n" << 1000 << QList<int>{0, 100, 1};
        QTest::newRow("resistance 10") << "  ref_resist_value: 10\n" << 1000 << QList<int>{0, 25, 1};
        QTest::newRow("delay 12345") << "  el_delay_value: 12345\n" << 1000 << QList<int>{9999, 50, 1};
        QTest::newRow("points above the history") << "  points_amount: 5000\n"
                                                  << 1000 << QList<int>{0, 50, 1};
        QTest::newRow("one point") << "  points_amount: 1\n" << 2 << QList<int>{0, 50, 1};
        QTest::newRow("window 150") << "  time_avg_window_size: 150\n" << 1000 << QList<int>{0, 50, 100};
    }

    void restore()
    {
        QFETCH(QString, body);
        QFETCH(int, points);
        QFETCH(QList<int>, values);
        ZCore::MSettings::instance().settings()->parseRaw("General:\n  app_ver: \"2.11.10\"\nScan:\n" + body);
        QSignalSpy processed(&scan(), &STQDataScan::signalProcessedScanChannelData);
        scan().restoreSettings();
        QCOMPARE(int(scan().getRangeSliced()->getPoints()), points);
        QCOMPARE(scan().getElDelayValue(), values[0]);
        QCOMPARE(int(scan().getRefResistValue()), values[1]);
        QCOMPARE(int(scan().getTimeAvgWindowSize()), values[2]);
        QCOMPARE(processed.count(), 0);
    }

    void defaultsInEveryDeviceState_data()
    {
        QTest::addColumn<int>("state");
        QTest::newRow("main application") << 0;
        QTest::newRow("boot loader") << 1;
        QTest::newRow("no device") << 255;
    }

    // The "Scan" defaults are written whatever the instrument does, in the order of the table.
    void defaultsInEveryDeviceState()
    {
        QFETCH(int, state);
        QStringList written;
        const YAML::Node group = generateScanDefaults(scan(), state, written);
        QCOMPARE(written, scanDefaultKeys());
        QCOMPARE(group["start_hz"].Scalar(), std::string("1000000000"));
        QCOMPARE(group["end_hz"].Scalar(), std::string("3000000000"));
        QCOMPARE(group["points_amount"].Scalar(), std::string("1000"));
        QCOMPARE(group["cw_mode_value_hz"].Scalar(), std::string("123000000"));
        QCOMPARE(group["ref_resist_value"].Scalar(), std::string("50"));
    }

    void setterClamps()
    {
        QSignalSpy delay(&scan(), &STQDataScan::signalChangedElDelayValue);
        scan().setElDelayValue(12345);
        QCOMPARE(scan().getElDelayValue(), 9999);
        scan().setElDelayValue(-12345);
        QCOMPARE(scan().getElDelayValue(), -9999);
        QCOMPARE(delay.count(), 2);
        scan().setRefResistValue(10);
        QCOMPARE(int(scan().getRefResistValue()), 25);
        scan().setRefResistValue(200);
        QCOMPARE(int(scan().getRefResistValue()), 100);
        QCOMPARE(scan().getRefResistance(), 50.0f);
        QSignalSpy post_process(&scan(), &STQDataScan::signalChangedPostProcess);
        scan().setRefResistEnabled(true);
        QCOMPARE(scan().getRefResistance(), 100.0f);
        QCOMPARE(post_process[0][0].value<ZData::TQ::ETQScanPP>(), ZData::TQ::ETQScanPP::PS_REF_RESIST);
        scan().setRefResistEnabled(false);
        scan().setElDelayValue(0);
        scan().setRefResistValue(50);
    }

    // The data getters copy at most what exists from the start index.
    void dataGetters()
    {
        QSignalSpy last_slice(&scan(), &STQDataScan::signalProcessedLastSlice);
        QVERIFY(sweepUntil([&] { return last_slice.count() >= 1; }));

        QVector<TScanPoint> out(3);
        scan().getScanData(0, 0, out);
        QVERIFY(out.isEmpty());
        scan().getScanData(990, 50, out);
        QCOMPARE(out.size(), 10);
        scan().getScanData(-5, 10, out);
        QVERIFY(out.isEmpty());
        scan().getRawScanData(999, 1000, out);
        QCOMPARE(out.size(), 1);
        scan().getRawScanData(1000, 1, out);
        QVERIFY(out.isEmpty());
        QCOMPARE(scan().getScanPoint(5000).frequency, 3000000000ULL);
        QCOMPARE(scan().getScanPoint(-4).frequency, 1000000000ULL);
        QVERIFY(scan().isValidPointIndex(999));
        QVERIFY(!scan().isValidPointIndex(1000));
        scan().slotClearBufferData();
        QCOMPARE(scan().getScanPoint(3).frequency, 0ULL);
    }

    // With an active calibration on the sweep's grid, measured through the emulator's error terms, the
    // sweep shows the attached load's own reflection.
    void sweepCorrectedByTheActiveCalibration()
    {
        struct ClearCalibration {
            ~ClearCalibration() { STQCalibration::instance().getActiveCalibration().clear(); }
        } clear_after;
        const QVector<quint64> all = sliceFrequencies(0, 1000);
        const auto gamma = [](double hz) { return std::polar(0.6, hz / 1e9 * 2.3); };
        {
            auto engine = _emu->lock();
            ZData::TQ::CAL::TQCalibData& data = STQCalibration::instance().getActiveCalibration();
            data.getRange().setRange(1000000000ULL, 3000000000ULL, 1000);
            for (int i = 0; i < 1000; ++i) {
                const double f = double(all[i]);
                data.getTermArray(ZData::TQ::CAL::OPEN)[i] =
                    toFloat(engine->dut().measuredStandard(EmuStandard::Open, f));
                data.getTermArray(ZData::TQ::CAL::SHORT)[i] =
                    toFloat(engine->dut().measuredStandard(EmuStandard::Short, f));
                data.getTermArray(ZData::TQ::CAL::LOAD)[i] =
                    toFloat(engine->dut().measuredStandard(EmuStandard::Load, f));
            }
            data.setCalibrationType(ZData::TQ::CAL::FULL);
            engine->dut().attachLoad(gamma);
        }
        QSignalSpy last_slice(&scan(), &STQDataScan::signalProcessedLastSlice);
        QVERIFY(sweepUntil([&] { return last_slice.count() >= 1; }));
        QVector<TScanPoint> points;
        scan().getScanData(0, 1000, points);
        QCOMPARE(points.size(), 1000);
        for (int i = 0; i < 1000; ++i) {
            const double error = std::abs(toDouble(points[i].value) - gamma(double(all[i])));
            QVERIFY2(error < 1e-4, qPrintable(QStringLiteral("point %1: error %2").arg(i).arg(error)));
        }
    }

private:
    void startSweep() { emit STQCalibration::instance().signalFinishedCalibration(); }

    // Starts the sweep, waits for the condition, then pauses it and waits for the queue to empty.
    bool sweepUntil(const std::function<bool()>& done)
    {
        startSweep();
        return TqsTest::waitFor(done, WAIT_MS) && pauseAndIdle();
    }

    bool pauseAndIdle()
    {
        scan().setUserScanPause(true);
        return waitForIdleQueue();
    }

    // The loop's flags, the CW mode and where the pass stands, in words.
    QString state() const
    {
        QStringList words{scan().isPaused() ? "paused" : "running"};
        if (scan().isExpecting())
            words << "expecting";
        if (scan().wasSent())
            words << "sent";
        if (scan().wasReplied())
            words << "replied";
        if (scan().isCWModeEnabled())
            words << "cw";
        if (scan().hasScanData())
            words << "data";
        words << QString("slice at %1").arg(scan().getRangeSliced()->getSliceStartIndex());
        return words.join(", ");
    }

    static QVector<TScanPoint> processedPoints()
    {
        QVector<TScanPoint> points;
        scan().getScanData(0, uint(std::max(0, scan().getProcessedDataSize())), points);
        return points;
    }

    QList<EmuFrame> requests(quint16 cmd) const
    {
        QList<EmuFrame> frames;
        for (const EmuFrame& frame : _emu->requests())
            if (frame.header.cmd == cmd)
                frames << frame;
        return frames;
    }

    QTemporaryDir _data;
    std::unique_ptr<InstrumentEmulator> _emu;
    RecordingBoxPresenter* _boxes = nullptr;
};

QTEST_GUILESS_MAIN(TestTQDataScan)
#include "tst_tqdatascan.moc"
