// The spectrum data scan against the emulated analyzer (type 104) on a pseudo-terminal, through the real
// serial port, device manager and command queue. Each test starts from the scan paused after the start-up,
// with the ranges set as the test needs them.
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MDevice.h"
#include "core/managers/dm/CommandQueue.h"
#include "core/managers/dm/EDeviceCommands.h"
#include "core/managers/dm/EDeviceStates.h"
#include "core/managers/dm/SerialPort.h"
#include "core/services/kmo/SKMODataScan.h"
#include "core/services/kmo/ds/KMORangeSliced.h"
#include "core/services/kmo/ds/KMOScanGenerator.h"

#include "support/EmuAnalyzerDialect.h"
#include "support/EventWait.h"
#include "support/InstrumentEmulator.h"
#include "support/LogCapture.h"
#include "support/PassEndPauses.h"
#include "support/RangeSetters.h"
#include "support/RecordingBoxPresenter.h"
#include "support/ScanInFlight.h"
#include "support/TwoPortSession.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

using namespace TqsTest;
using ZData::cmdCode;
using ZData::EDeviceClasses;
using ZData::EDeviceCommands;
using ZData::MDevice;
using ZData::DM::CommandQueue;
using ZData::DM::SerialPort;
using ZData::KMO::EKMORangeNo;
using ZData::KMO::SKMODataScan;
using ZData::KMO::DS::KMOScanGenerator;
using ZData::KMO::DS::KMOScanPoint;
using Spectrum = TqsTest::EmuAnalyzerDialect;

namespace {

const quint16 SCAN = cmdCode(EDeviceCommands::DA_GET_SCAN_DATA);
const quint16 GENERATOR = cmdCode(EDeviceCommands::DA_SET_GENERATOR);
constexpr int WAIT_MS = 10000;
constexpr quint8 BW_INDEX = 1;
constexpr quint8 SCAN_MODE = 0;
constexpr quint8 RFI_INDEX = 1;
const QString DROPPED = QStringLiteral("SKMODataScan >> dropping scan request");
const QString REVERTED =
    QStringLiteral("SKMODataScan >> enqueued redundant request scan; reverting to last point index");

// Start and stop of the four ranges, MHz; a request's start tells which range it asked for.
const qint64 RANGES_MHZ[4][2] = {{24, 1000}, {1200, 4000}, {4100, 7200}, {7500, 9000}};

SKMODataScan& scan()
{
    return SKMODataScan::instance();
}

ZData::KMO::DS::KMORangeSliced* range(int index)
{
    return scan().getRangeSliced(EKMORangeNo(index));
}

// Every scan reply comes late by ms.
EmuFault lateScanReplies(int ms)
{
    EmuFault fault = EmuFault::late(ms).forCommand(SCAN);
    fault.times = -1;
    return fault;
}

QString rangeName(EKMORangeNo range_no)
{
    return QString::number(int(range_no));
}

QByteArray floatBytes(float value)
{
    QByteArray bytes(4, Qt::Uninitialized);
    qToLittleEndian<float>(value, bytes.data());
    return bytes;
}

// The first point of the range's data that is not where the instrument measures point i of the range's
// whole sweep, in words; empty when every point is.
QString offRangePoint(EKMORangeNo range_no)
{
    QVector<KMOScanPoint> points;
    scan().getScanRangeData(range_no, points);
    const ZData::KMO::DS::KMORangeSliced* sliced = scan().getRangeSliced(range_no);
    Spectrum::ScanRequest whole;
    whole.start = qint64(sliced->getStartFreq().hz());
    whole.stop = qint64(sliced->getStopFreq().hz());
    whole.count = qint16(sliced->getPoints());
    for (int i = 0; i < points.size(); ++i) {
        const float expected = float(Spectrum::pointFrequency(whole, i) / 1e6);
        if (points[i].freq != expected)
            return QStringLiteral("range %1 point %2 at %3 MHz, expected %4 MHz")
                .arg(rangeName(range_no))
                .arg(i)
                .arg(double(points[i].freq))
                .arg(double(expected));
    }
    return {};
}

} // namespace

class TestKMODataScan : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        _boxes = RecordingBoxPresenter::install();
        QVERIFY(_data.isValid());
        QVERIFY(TwoPortSession::initManagers(_data.path()));
    }

    // An analyzer through its start-up, the scan paused; then the ranges as the end of the start-up sets
    // them, no view yet.
    void init()
    {
        QSignalSpy finished(&MDevice::instance(), &MDevice::signalStartupFinished);
        _emu = std::make_unique<InstrumentEmulator>(104);
        const QString path = _emu->openPty();
        QVERIFY(!path.isEmpty());
        SerialPort::instance().config().port_name = path;
        QVERIFY(SerialPort::instance().open(true));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, WAIT_MS);
        QCOMPARE(ZCore::AppConfigurator::instance().activeDeviceClass(), EDeviceClasses::KMO);
        QVERIFY(scan().isLoaded());
        // The end of the start-up resumed the scan; the tests start it themselves.
        scan().setUserScanPause(true);
        QVERIFY(TwoPortSession::waitForIdleQueue());
        QCOMPARE(scan().getRangeUsers(), quint16(0));
        for (int i = 0; i < 4; ++i) {
            range(i)->setSliceMode(0);
            range(i)->setStop(ZCore::TFrequency(RANGES_MHZ[i][1] * 1e6), false);
            range(i)->setStart(ZCore::TFrequency(RANGES_MHZ[i][0] * 1e6), false);
            range(i)->setBWIndex(BW_INDEX);
            range(i)->setScanMode(SCAN_MODE);
            range(i)->setRFIIndex(RFI_INDEX);
            range(i)->resetProgress(true);
        }
        _emu->lock()->clearRequests();
    }

    void cleanup()
    {
        SerialPort::instance().close(true);
        _emu.reset();
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        MDevice::instance().deviceInfo().state = ZData::EDeviceStates::MAINAPP;
        QVERIFY(CommandQueue::instance().isEmpty());
        QDir(_data.path() + "/profiles/KMO").removeRecursively();
    }

    // One view: each request asks for the whole first range, byte for byte; the reply's points reach the
    // range's data, announced in order.
    void oneUser()
    {
        _emu->lock()->spectrum()->addTone(500e6, -30.0f);
        QStringList announced;
        QObject listener; // the connections end with this test
        connect(&scan(), &SKMODataScan::signalParsedScanRangeData, &listener,
                [&](EKMORangeNo r, ushort start, ushort length) {
                    announced << QString("parsed %1 %2 %3").arg(rangeName(r)).arg(start).arg(length);
                });
        connect(&scan(), &SKMODataScan::signalProcessedScanRangeData, &listener,
                [&](EKMORangeNo r) { announced << "processed " + rangeName(r); });
        connect(&scan(), &SKMODataScan::signalProcessedLastRangeSlice, &listener,
                [&](EKMORangeNo r) { announced << "last slice " + rangeName(r); });
        scan().changeRangeUsers(true);
        QVERIFY(runUntil([&] { return announced.size() >= 6; }));

        QCOMPARE(announced.mid(0, 6), (QStringList{"parsed 0 0 1000", "processed 0", "last slice 0",
                                                   "parsed 0 0 1000", "processed 0", "last slice 0"}));
        const QList<EmuFrame> sent = requests();
        QVERIFY(sent.size() >= 2);
        Spectrum::ScanRequest asked;
        asked.start = 24000000;
        asked.stop = 1000000000;
        asked.count = 1000;
        asked.bandwidthIndex = BW_INDEX;
        asked.scanMode = SCAN_MODE;
        asked.rfInput = RFI_INDEX;
        for (const EmuFrame& frame : sent) {
            QCOMPARE(frame.header.arg, quint16(0));
            QCOMPARE(frame.data, Spectrum::makeScanRequest(asked));
        }

        QVector<KMOScanPoint> points;
        scan().getScanRangeData(EKMORangeNo::FIRST, points);
        QCOMPARE(points.size(), 1000);
        const Spectrum* spectrum = _emu->lock()->spectrum();
        int tone_at = -1;
        for (int i = 0; i < 1000; ++i) {
            QCOMPARE(points[i].freq, float(Spectrum::pointFrequency(asked, i) / 1e6));
            QCOMPARE(points[i].level, spectrum->levelAt(asked, i));
            if (points[i].level > -50.0f)
                tone_at = i;
        }
        QCOMPARE(tone_at, 487);
        QVector<KMOScanPoint> raw;
        scan().getRawRangeData(EKMORangeNo::FIRST, raw);
        QCOMPARE(raw.size(), 1000);
        QCOMPARE(scan().getScanPoint(EKMORangeNo::FIRST, -3).freq, points[0].freq);
        QCOMPARE(scan().getScanPoint(EKMORangeNo::FIRST, 5000).freq, points[999].freq);
        QVERIFY(scan().isValidPointIndex(EKMORangeNo::FIRST, 999));
        QVERIFY(!scan().isValidPointIndex(EKMORangeNo::FIRST, 1000));
        QVERIFY(!scan().hasScanRangeData(EKMORangeNo::SECOND));

        QSignalSpy cleared(&scan(), &SKMODataScan::signalClearedBuffersData);
        scan().slotClearBuffersData(EKMORangeNo::FIRST);
        QCOMPARE(cleared.count(), 1);
        scan().getScanRangeData(EKMORangeNo::FIRST, points);
        QVERIFY(points.isEmpty());
        QCOMPARE(scan().getScanPoint(EKMORangeNo::FIRST, 3).freq, 0.0f);
    }

    void rangeOrder_data()
    {
        QTest::addColumn<int>("users");
        QTest::addColumn<QList<int>>("order");
        QTest::newRow("one view") << 1 << QList<int>{0, 0, 0};
        QTest::newRow("two views") << 2 << QList<int>{0, 1, 0, 1};
        QTest::newRow("four views") << 4 << QList<int>{0, 1, 2, 3, 0};
        // More users than ranges still scan the four ranges.
        QTest::newRow("five views") << 5 << QList<int>{0, 1, 2, 3, 0};
    }

    void rangeOrder()
    {
        QFETCH(int, users);
        QFETCH(QList<int>, order);
        for (int i = 0; i < users; ++i)
            scan().changeRangeUsers(true);
        QVERIFY(runUntil([&] { return requests().size() >= order.size(); }));
        QCOMPARE(requestedRanges().mid(0, order.size()), order);
    }

    // A view stopping while the second range is current sends the scan back to the first; the count of
    // views never wraps below 0.
    void userDropsWhileSecondIsCurrent()
    {
        scan().changeRangeUsers(true);
        scan().changeRangeUsers(true);
        _emu->lock()->addFault(lateScanReplies(100));
        QSignalSpy processed(&scan(), &SKMODataScan::signalProcessedScanRangeData);
        // Paused with the second range's request out (its reply comes late and is dropped).
        QVERIFY(runUntil([&] { return requests().size() >= 2; }));
        QCOMPARE(processed.count(), 1);
        QCOMPARE(processed[0][0].value<EKMORangeNo>(), EKMORangeNo::FIRST);
        QCOMPARE(scan().getCurrentRange(), EKMORangeNo::SECOND);
        QCOMPARE(scan().getNextRange(), EKMORangeNo::FIRST);
        scan().changeRangeUsers(false);
        QCOMPARE(scan().getRangeUsers(), quint16(1));
        QCOMPARE(scan().getCurrentRange(), EKMORangeNo::FIRST);
        QCOMPARE(scan().getNextRange(), EKMORangeNo::FIRST);

        scan().changeRangeUsers(false);
        scan().changeRangeUsers(false);
        QCOMPARE(scan().getRangeUsers(), quint16(0));
        QCOMPARE(int(scan().getRangesInTurn()), 1);
        QCOMPARE(scan().getNextRange(), EKMORangeNo::FIRST);
        _emu->lock()->clearRequests();
        QVERIFY(runUntil([&] { return requests().size() >= 3; }));
        QCOMPARE(requestedRanges().mid(0, 3), (QList<int>{0, 0, 0}));
    }

    // A pause with a request in flight: its reply is dropped and the same slice asked for again; a resume
    // while the instrument is not in its application queues nothing.
    void pauseWithRequestInFlight()
    {
        scan().changeRangeUsers(true);
        // Slices of 100 points: the dropped reply is not the range's first slice.
        range(0)->setSliceMode(KMOScanGenerator::MODE_S21);
        _emu->lock()->addFault(lateScanReplies(300));
        scan().setScanPause(false, true);
        QTRY_COMPARE_WITH_TIMEOUT(requests().size(), 2, WAIT_MS);
        LogCapture log;
        scan().setUserScanPause(true);
        QVERIFY(!scan().isRequestSent());
        QTRY_VERIFY_WITH_TIMEOUT(log.contains(QtWarningMsg, DROPPED), WAIT_MS);
        QVERIFY(log.contains(QtInfoMsg, REVERTED));
        QVERIFY(TwoPortSession::waitForIdleQueue());
        QCOMPARE(requests().size(), 2);
        QCOMPARE(range(0)->getSliceStartIndex(), 100u);

        MDevice::instance().deviceInfo().state = ZData::EDeviceStates(1);
        scan().setUserScanPause(false);
        QVERIFY(TwoPortSession::waitForIdleQueue());
        QCOMPARE(requests().size(), 2);
        scan().setUserScanPause(true);
        MDevice::instance().deviceInfo().state = ZData::EDeviceStates::MAINAPP;

        _emu->lock()->clearFaults();
        scan().setUserScanPause(false);
        QTRY_VERIFY_WITH_TIMEOUT(requests().size() >= 3, WAIT_MS);
        QVERIFY(pauseAndIdle());
        QCOMPARE(requests()[2].data, requests()[1].data);
    }

    void oddReplies_data()
    {
        QTest::addColumn<int>("reply_count"); // -1: as asked
        QTest::addColumn<int>("trailing");
        QTest::addColumn<int>("parsed");
        QTest::newRow("no points") << 0 << 0 << 0;
        QTest::newRow("4 stray bytes") << -1 << 4 << 1000;
    }

    // Replies of fewer points than asked or with stray bytes after them are used: no crash, the levels are
    // read after all the frequencies, and the loop goes on.
    void oddReplies()
    {
        QFETCH(int, reply_count);
        QFETCH(int, trailing);
        QFETCH(int, parsed);
        {
            auto engine = _emu->lock();
            engine->spectrum()->setReplyCount(reply_count);
            engine->spectrum()->setTrailingBytes(trailing);
            engine->spectrum()->addTone(24e6, -20.0f);
        }
        scan().changeRangeUsers(true);
        QSignalSpy parsed_spy(&scan(), &SKMODataScan::signalParsedScanRangeData);
        QVERIFY(runUntil([&] { return parsed_spy.count() >= 3; }));
        QCOMPARE(int(parsed_spy[0][2].value<ushort>()), parsed);
        QCOMPARE(int(parsed_spy[2][2].value<ushort>()), parsed);
        QVector<KMOScanPoint> points;
        scan().getScanRangeData(EKMORangeNo::FIRST, points);
        QCOMPARE(points.size(), parsed);
        if (parsed > 0) {
            QCOMPARE(points[0].freq, 24.0f);
            QCOMPARE(points[0].level, -20.0f);
            QCOMPARE(points[1].level, -100.0f);
            QCOMPARE(points[999].freq, 1000.0f);
        }
    }

    // A reply of fewer points than asked updates those points and keeps the others of the sweep before.
    void shortReplyKeepsTheOtherPoints()
    {
        scan().changeRangeUsers(true);
        QSignalSpy parsed(&scan(), &SKMODataScan::signalParsedScanRangeData);
        QVERIFY(runUntil([&] { return parsed.count() >= 1; }));
        {
            auto engine = _emu->lock();
            engine->spectrum()->setReplyCount(600);
            engine->spectrum()->setNoiseFloor(-80.0f);
        }
        parsed.clear();
        QVERIFY(runUntil([&] { return parsed.count() >= 1; }));
        QCOMPARE(int(parsed[0][2].value<ushort>()), 600);
        QVector<KMOScanPoint> points;
        scan().getScanRangeData(EKMORangeNo::FIRST, points);
        QCOMPARE(points.size(), 1000);
        QCOMPARE(points[599].level, -80.0f);
        QCOMPARE(points[600].level, -100.0f);
        QCOMPARE(points[999].freq, 1000.0f);
    }

    void refusedReplies_data()
    {
        QTest::addColumn<int>("reply_count"); // points of every reply; -1: as asked
        QTest::addColumn<int>("offset");      // where the value goes into the reply
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("reason");
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const float inf = std::numeric_limits<float>::infinity();
        const QString not_finite = "a value is not a finite number";
        const QString outside = "a frequency outside the slice asked for";
        QTest::newRow("NaN level") << -1 << 4000 + 4 * 487 << nan << not_finite;
        QTest::newRow("infinite level") << -1 << 4000 << -inf << not_finite;
        QTest::newRow("infinite frequency") << -1 << 4 * 999 << inf << not_finite;
        QTest::newRow("NaN frequency") << -1 << 4 * 10 << nan << not_finite;
        QTest::newRow("negative frequency") << -1 << 0 << -24.0f << "a negative frequency";
        QTest::newRow("frequency above the slice") << -1 << 4 * 500 << 1200.0f << outside;
        QTest::newRow("frequency below the slice") << -1 << 0 << 23.9f << outside;
        // Of a reply longer than asked, the points asked for are held to the same rules.
        QTest::newRow("longer reply, NaN level") << 1100 << 4400 + 4 * 487 << nan << not_finite;
        QTest::newRow("longer reply, last point above the slice") << 1100 << 4 * 999 << 1000.5f << outside;
    }

    // A reply that cannot be trusted is refused with a warning, never stored; its slice is asked for again
    // and the next good reply is used.
    void refusedReplies()
    {
        QFETCH(int, reply_count);
        QFETCH(int, offset);
        QFETCH(float, value);
        QFETCH(QString, reason);
        {
            auto engine = _emu->lock();
            engine->spectrum()->addTone(500e6, -30.0f);
            engine->spectrum()->setReplyCount(reply_count);
            engine->addFault(EmuFault::overwrite(offset, floatBytes(value)).forCommand(SCAN));
        }
        scan().changeRangeUsers(true);
        QSignalSpy parsed(&scan(), &SKMODataScan::signalParsedScanRangeData);
        QSignalSpy processed(&scan(), &SKMODataScan::signalProcessedScanRangeData);
        LogCapture log;
        scan().setScanPause(false, true);
        const QString refused = "SKMODataScan >> refused scan reply: " + reason;
        QTRY_VERIFY_WITH_TIMEOUT(log.count(QtWarningMsg, refused) >= 1, WAIT_MS);
        QTRY_VERIFY_WITH_TIMEOUT(processed.count() >= 1, WAIT_MS);
        QVERIFY(pauseAndIdle());

        QCOMPARE(log.count(QtWarningMsg, refused), 1);
        QCOMPARE(parsed[0][2].value<ushort>(), ushort(1000));
        const QList<EmuFrame> sent = requests();
        QVERIFY(sent.size() >= 2);
        QCOMPARE(sent[1].data, sent[0].data);
        QCOMPARE(offRangePoint(EKMORangeNo::FIRST), QString());
        QVector<KMOScanPoint> points;
        scan().getScanRangeData(EKMORangeNo::FIRST, points);
        QCOMPARE(points.size(), 1000);
        for (const KMOScanPoint& point : points)
            QVERIFY(std::isfinite(point.level));
        QCOMPARE(points[487].level, -30.0f);
    }

    void longerReplies_data()
    {
        QTest::addColumn<int>("reply_count");
        QTest::addColumn<quint8>("slice_mode");
        QTest::addColumn<int>("asked"); // points per request
        QTest::newRow("1100 of 1000") << 1100 << quint8(0) << 1000;
        QTest::newRow("1001 of 1000") << 1001 << quint8(0) << 1000;
        QTest::newRow("S21 slices, 150 of 100") << 150 << KMOScanGenerator::MODE_S21 << 100;
    }

    // An instrument that answers every slice with more points than asked: the points of the slice asked are
    // taken at their own frequencies and the rest left, a level that is no number among the rest included;
    // nothing is refused or asked twice and the trace follows the instrument.
    void longerReplies()
    {
        QFETCH(int, reply_count);
        QFETCH(quint8, slice_mode);
        QFETCH(int, asked);
        range(0)->setSliceMode(slice_mode);
        const int levels_at = reply_count * 4;
        {
            auto engine = _emu->lock();
            engine->spectrum()->setReplyCount(reply_count);
            engine->spectrum()->addTone(500e6, -30.0f);
            EmuFault left = EmuFault::overwrite(levels_at + 4 * (reply_count - 1),
                                                floatBytes(std::numeric_limits<float>::quiet_NaN()))
                                .forCommand(SCAN);
            left.times = -1;
            engine->addFault(left);
        }
        scan().changeRangeUsers(true);
        QSignalSpy parsed(&scan(), &SKMODataScan::signalParsedScanRangeData);
        LogCapture log;
        const int passes = 3;
        const int slices = int(range(0)->getPoints()) / asked;
        scan().setScanPause(false, true);
        QVERIFY(TqsTest::waitFor([&] { return parsed.count() >= passes * slices; }, WAIT_MS));
        // Before the pause, which drops the reply then in flight.
        QCOMPARE(log.count(QtWarningMsg, "SKMODataScan >> refused scan reply"), 0);
        QCOMPARE(log.count(QtWarningMsg, DROPPED), 0);
        QVERIFY(pauseAndIdle());
        for (const QList<QVariant>& slice : qAsConst(parsed))
            QCOMPARE(int(slice[2].value<ushort>()), asked);
        const QList<EmuFrame> sent = requests();
        for (int k = 1; k < sent.size(); ++k)
            QCOMPARE(sent[k].data, sent[k % slices].data);
        // One slice a pass: its points stand where the instrument measured them.
        if (slices == 1)
            QCOMPARE(offRangePoint(EKMORangeNo::FIRST), QString());
        QVector<KMOScanPoint> points;
        scan().getScanRangeData(EKMORangeNo::FIRST, points);
        QCOMPARE(points.size(), int(range(0)->getPoints()));
        float highest = -1000.0f;
        for (const KMOScanPoint& point : qAsConst(points)) {
            QVERIFY(std::isfinite(point.level));
            QVERIFY(point.freq >= 24.0f && point.freq <= 1000.0f);
            highest = std::max(highest, point.level);
        }
        QCOMPARE(highest, -30.0f);
    }

    void changeWithRequestInFlight_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("users");
        QTest::newRow("start typed") << "start" << 500e6 << 1;
        QTest::newRow("points") << "points" << 400.0 << 1;
        QTest::newRow("stop typed, second range") << "stop" << 2000e6 << 2;
        QTest::newRow("two views become one") << "layout" << 0.0 << 2;
    }

    // A change of the range, its points or the arrangement lands while a request is out: its late reply
    // is dropped, never stored in another sweep; every announced range holds only points of its own grid.
    void changeWithRequestInFlight()
    {
        QFETCH(QString, change);
        QFETCH(double, value);
        QFETCH(int, users);
        for (int i = 0; i < users; ++i)
            scan().changeRangeUsers(true);
        _emu->lock()->addFault(lateScanReplies(100));
        QStringList off_range;
        QObject listener;
        connect(&scan(), &SKMODataScan::signalProcessedScanRangeData, &listener,
                [&](EKMORangeNo range_no) { off_range << offRangePoint(range_no); });
        LogCapture log;
        scan().setScanPause(false, true);
        // The change lands while the request of the last range in turn is out.
        QTRY_COMPARE_WITH_TIMEOUT(requests().size(), users, WAIT_MS);
        const int changed_at = off_range.size();
        if (change == "layout")
            scan().changeRangeUsers(false);
        else
            applyRangeSetter(*range(users - 1), change, ZCore::TFrequency(value), true);
        QTRY_VERIFY_WITH_TIMEOUT(off_range.size() >= changed_at + 3, WAIT_MS);
        QVERIFY(pauseAndIdle());

        QCOMPARE(log.count(QtWarningMsg, "SKMODataScan >> scan reply of an earlier range"), 1);
        off_range.removeAll(QString());
        QCOMPARE(off_range, QStringList());
        const int last = change == "layout" ? 0 : users - 1;
        QVector<KMOScanPoint> points;
        scan().getScanRangeData(EKMORangeNo(last), points);
        QCOMPARE(points.size(), int(range(last)->getPoints()));
    }

    // Quick pauses and resumes leave no scan request piling up: a generator change that follows is the
    // next command on the wire, with the mode chosen.
    void generatorAfterQuickPauses()
    {
        scan().changeRangeUsers(true);
        _emu->lock()->addFault(lateScanReplies(150));
        scan().setScanPause(false, true);
        QTRY_COMPARE_WITH_TIMEOUT(requests().size(), 1, WAIT_MS);
        for (int i = 0; i < 10; ++i) {
            scan().setUserScanPause(true);
            scan().setUserScanPause(false);
        }
        const int before = _emu->requestCount();
        scan().getScanGenerator()->setMode(KMOScanGenerator::MODE_POINT);
        scan().getScanGenerator()->setTargetFreq(ZCore::TFrequency(300e6));
        QTRY_VERIFY_WITH_TIMEOUT(_emu->requestCount() >= before + 2, WAIT_MS);
        QVERIFY(pauseAndIdle());

        const QList<EmuFrame> frames = _emu->requests().mid(before);
        QCOMPARE(frames[0].header.cmd, GENERATOR);
        Spectrum::GeneratorRequest sent;
        QVERIFY(Spectrum::parseGeneratorRequest(frames[0].data, sent));
        QCOMPARE(int(sent.mode), int(KMOScanGenerator::MODE_POINT));
        QCOMPARE(sent.target, qint64(300000000));
        QCOMPARE(frames[1].header.cmd, SCAN);
        int generators = 0;
        for (const EmuFrame& frame : frames)
            generators += frame.header.cmd == GENERATOR ? 1 : 0;
        QCOMPARE(generators, 1);
        QCOMPARE(requests().size(), _emu->requestCount() - generators);
    }

    void nextRequestBeforeTheAnnouncement_data()
    {
        QTest::addColumn<int>("users");
        QTest::addColumn<quint8>("slice_mode");
        QTest::newRow("one view") << 1 << quint8(0);
        QTest::newRow("three views") << 3 << quint8(0);
        QTest::newRow("S21 slices") << 1 << KMOScanGenerator::MODE_S21;
    }

    // With no through recorded and no step waiting, the next request is on the wire before the points of a
    // reply are announced to the charts, after the last slice of a range's pass too (a range of one slice
    // ends its pass at every reply).
    void nextRequestBeforeTheAnnouncement()
    {
        QFETCH(int, users);
        QFETCH(quint8, slice_mode);
        for (int i = 0; i < users; ++i)
            scan().changeRangeUsers(true);
        range(0)->setSliceMode(slice_mode);
        SliceRequestOrder order;
        QObject listener;
        connectPassEnds(order, listener);
        connect(&scan(), &SKMODataScan::signalProcessedScanRangeData, &listener, [&] {
            if (!scan().isPaused())
                order.announced(SCAN);
        });
        QVERIFY(runUntil([&] { return order.passEnds() >= 2 * users; }));
        QCOMPARE(order.misordered(), QStringList());
    }

    // A rewind asked while the last slice of the range's pass is handled (a generator mode or the through
    // applied by the page) takes effect before the next request is queued: the instrument is asked for every
    // slice once, in order, and no reply is dropped.
    void passEndRewindAsksEachSliceOnce()
    {
        scan().changeRangeUsers(true);
        range(0)->setSliceMode(KMOScanGenerator::MODE_S21);
        PassEndPauses pauses(scan(), PassEndPauses::Source::Rewind,
                             [] { scan().rewindAfterIteration(EKMORangeNo::FIRST); });
        QObject listener;
        connect(&scan(), &SKMODataScan::signalParsedScanRangeData, &listener,
                [&](EKMORangeNo range_no, ushort start, ushort length) {
                    pauses.stored(start + length >= scan().getRangeSliced(range_no)->getPoints());
                });
        const int slices = 5;
        LogCapture log;
        scan().setScanPause(false, true);
        QVERIFY(TqsTest::waitFor([&] { return pauses.count() >= 3 && requests().size() >= 3 * slices + 2; },
                                 WAIT_MS));
        QCOMPARE(log.count(QtWarningMsg, DROPPED), 0);
        pauses.stop();
        QVERIFY(pauseAndIdle());
        const QList<EmuFrame> sent = requests();
        QCOMPARE(slicesOutOfTurn(sent, slices), QStringList());
    }

    void rewindAfterIteration_data()
    {
        QTest::addColumn<bool>("running");
        QTest::newRow("running") << true;
        QTest::newRow("paused") << false;
    }

    // The third range is scanned from its start, then the range that was current; one announcement.
    void rewindAfterIteration()
    {
        QFETCH(bool, running);
        scan().changeRangeUsers(true);
        if (running) {
            scan().setScanPause(false, true);
            QTRY_VERIFY_WITH_TIMEOUT(requests().size() >= 2, WAIT_MS);
        }
        QSignalSpy finished(&scan(), &SKMODataScan::signalFinishedIteration);
        scan().rewindAfterIteration(EKMORangeNo::THIRD);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, WAIT_MS);
        QVERIFY(TwoPortSession::waitForIdleQueue());
        QVERIFY(scan().isPaused());
        QCOMPARE(scan().getCurrentRange(), EKMORangeNo::THIRD);
        QCOMPARE(scan().getNextRange(), EKMORangeNo::FIRST);
        QCOMPARE(range(2)->getSliceStartIndex(), 0u);
        const int sent = requests().size();

        scan().setScanPause(false, true);
        QTRY_VERIFY_WITH_TIMEOUT(requests().size() >= sent + 3, WAIT_MS);
        QVERIFY(pauseAndIdle());
        QCOMPARE(requestedRanges().mid(sent, 3), (QList<int>{2, 0, 0}));
        QCOMPARE(finished.count(), 1);
    }

    void generatorRewindEndsWithThePagesRewind_data()
    {
        QTest::addColumn<bool>("paused");
        QTest::newRow("the page's rewind while paused") << true;
        QTest::newRow("both at the reply") << false;
    }

    // Three views; while the second range is scanned the generator switches to S21 (its rewind of the first
    // range waits for the reply), then a page rewinds the third range. The one end of the iteration serves
    // both: the generator's rewind runs too, so the third range is scanned from its start and then the first
    // from its start, in the new mode, and nothing is left to pause the scan later.
    void generatorRewindEndsWithThePagesRewind()
    {
        QFETCH(bool, paused);
        for (int i = 0; i < 3; ++i)
            scan().changeRangeUsers(true);
        KMOScanGenerator* generator = scan().getScanGenerator();
        QVERIFY(generator);
        _emu->lock()->addFault(lateScanReplies(200));
        QSignalSpy finished(&scan(), &SKMODataScan::signalFinishedIteration);
        scan().setScanPause(false, true);
        QTRY_VERIFY_WITH_TIMEOUT(requestedRanges().value(requests().size() - 1) == 1, WAIT_MS);
        generator->setMode(KMOScanGenerator::MODE_S21);
        QVERIFY(scan().isIterationEndPending());
        if (paused)
            scan().setUserScanPause(true);
        bool page_served = false;
        QObject page;
        connect(&scan(), &SKMODataScan::signalFinishedIteration, &page, [&] {
            page_served = true;
            scan().setScanPause(false, true);
        });
        const int sent = requests().size();
        scan().rewindAfterIteration(EKMORangeNo::THIRD);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, WAIT_MS);
        QVERIFY(page_served);
        QCOMPARE(generator->getMode(), KMOScanGenerator::MODE_S21);
        QVERIFY(!scan().isIterationEndPending());
        QCOMPARE(scan().getCurrentRange(), EKMORangeNo::THIRD);
        QCOMPARE(scan().getNextRange(), EKMORangeNo::FIRST);
        _emu->lock()->clearFaults();

        // The third range's pass, then the first range's whole pass in S21 (five slices), then the second.
        QTRY_VERIFY_WITH_TIMEOUT(requests().size() >= sent + 12, WAIT_MS);
        QVERIFY(!scan().isPaused());
        QCOMPARE(finished.count(), 1);
        QVERIFY(pauseAndIdle());
        QCOMPARE(requestedRanges().mid(sent, 7), (QList<int>{2, 0, 0, 0, 0, 0, 1}));
        Spectrum::ScanRequest first;
        QVERIFY(Spectrum::parseScanRequest(requests()[sent + 1].data, first));
        QCOMPARE(first.start, qint64(24000000));
        QCOMPARE(first.count, qint16(100));
    }

    // The S21 mode waits for the end of the slice, restarts the first range and resumes the scan; 0 and 1
    // switch at once.
    void generatorModes()
    {
        KMOScanGenerator* generator = scan().getScanGenerator();
        QVERIFY(generator);
        QSignalSpy mode(generator, &KMOScanGenerator::signalModeChanged);
        generator->setMode(KMOScanGenerator::MODE_POINT);
        QCOMPARE(mode.count(), 1);
        QCOMPARE(generator->getMode(), KMOScanGenerator::MODE_POINT);
        generator->setMode(KMOScanGenerator::MODE_OFF);
        QCOMPARE(mode.count(), 2);
        QVERIFY(!generator->isEnabled());

        scan().changeRangeUsers(true);
        range(0)->setSliceMode(KMOScanGenerator::MODE_S21);
        scan().setScanPause(false, true);
        QTRY_VERIFY_WITH_TIMEOUT(requests().size() >= 2, WAIT_MS);
        QSignalSpy paused(&scan(), &SKMODataScan::signalScanPause);
        // No new request can go out before the change's handler returns.
        int before = -1;
        QObject listener;
        connect(generator, &KMOScanGenerator::signalModeChanged, &listener,
                [&] { before = requests().size(); });
        generator->setMode(KMOScanGenerator::MODE_S21);
        QCOMPARE(mode.count(), 2);
        QCOMPARE(generator->getMode(), KMOScanGenerator::MODE_OFF);
        QTRY_COMPARE_WITH_TIMEOUT(mode.count(), 3, WAIT_MS);
        QCOMPARE(generator->getMode(), KMOScanGenerator::MODE_S21);
        QVERIFY(!scan().isPaused());
        QCOMPARE(paused.last()[0].toBool(), false);
        QTRY_VERIFY_WITH_TIMEOUT(requests().size() >= before + 1, WAIT_MS);
        QVERIFY(pauseAndIdle());
        // The request after the change asks for the first slice of the first range.
        Spectrum::ScanRequest first;
        QVERIFY(Spectrum::parseScanRequest(requests()[before].data, first));
        QCOMPARE(first.start, qint64(24000000));
        QCOMPARE(first.count, qint16(100));
    }

    // Unloading the service while a change to S21 waits drops the waiting change with the generator.
    void unloadWithPendingModeChange()
    {
        scan().changeRangeUsers(true);
        _emu->lock()->addFault(lateScanReplies(300));
        scan().setScanPause(false, true);
        QTRY_COMPARE_WITH_TIMEOUT(requests().size(), 1, WAIT_MS);
        scan().getScanGenerator()->setMode(KMOScanGenerator::MODE_S21);
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        QVERIFY(!scan().isLoaded());
        QVERIFY(!scan().getScanGenerator());
        emit scan().signalPreparingNextIteration();
        emit scan().signalFinishedIteration();
        QVERIFY(scan().isPaused());
        SerialPort::instance().close(true);
        QVERIFY(TwoPortSession::waitForIdleQueue());
    }

    // A request for a range that does not exist sends nothing and gives the queue back at once.
    void requestWithoutRange()
    {
        scan().changeRangeUsers(true);
        scan().slotRewind(EKMORangeNo(7));
        LogCapture log;
        scan().setScanPause(false, true);
        QVERIFY(TwoPortSession::waitForIdleQueue());
        QCOMPARE(log.count(QtWarningMsg, "failed expression: (scan_range) != nullptr"), 1);
        QCOMPARE(requests().size(), 0);
        scan().slotRewind(EKMORangeNo::FIRST);
        scan().setScanPause(false, true);
        QTRY_VERIFY_WITH_TIMEOUT(requests().size() >= 1, WAIT_MS);
        QVERIFY(pauseAndIdle());
    }

    // A reply finishes the head of the queue only when the head asked for the reply's command, and once.
    void repliesFinishOnlyTheirHead()
    {
        CommandQueue& queue = CommandQueue::instance();
        const auto idle = [](const ZData::TCommandHeader&) {};
        queue.enqueueWithHandler(0x1234, idle, 0, false);
        queue.enqueueWithHandler(GENERATOR, idle, 0, false);
        queue.enqueueWithHandler(GENERATOR, idle, 0, false);
        const QPointer<ZData::DM::CommandQueueElem> foreign = queue.currentProcess();
        QVERIFY(foreign);
        LogCapture log;

        ZData::TDeviceReply reply;
        reply.header.cmd = GENERATOR;
        scan().slotProcessDeviceReply(foreign, reply);
        reply.header.cmd = 0x1234;
        scan().slotProcessDeviceReply(foreign, reply);
        TqsTest::wait(20);
        QCOMPARE(queue.currentProcess(), foreign.data());
        emit foreign->signalFinishedWork(true);

        const QPointer<ZData::DM::CommandQueueElem> generator = queue.currentProcess();
        QCOMPARE(generator->header.cmd, GENERATOR);
        reply.header.cmd = GENERATOR;
        scan().slotProcessDeviceReply(generator, reply);
        scan().slotProcessDeviceReply(generator, reply);
        QTRY_VERIFY(!generator);
        TqsTest::wait(20);
        QVERIFY(queue.currentProcess());
        QCOMPARE(queue.currentProcess()->header.cmd, GENERATOR);
        emit queue.currentProcess()->signalFinishedWork(true);
        QVERIFY(queue.isEmpty());
        QCOMPARE(log.count(QtWarningMsg, "ignored finish"), 0);
    }

    // The trace holder's curve: a non-empty curve replaces it, an empty one keeps it.
    void shownData()
    {
        scan().setShownData({QPointF(100.5, -40.25), QPointF(101.0, -41.0)});
        scan().setShownData({});
        const QVector<QPair<float, float>> shown = scan().getShownData();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0], qMakePair(100.5f, -40.25f));
        QCOMPARE(shown[1], qMakePair(101.0f, -41.0f));
    }

private:
    bool runUntil(const std::function<bool()>& done)
    {
        scan().setScanPause(false, true);
        return TqsTest::waitFor(done, WAIT_MS) && pauseAndIdle();
    }

    bool pauseAndIdle()
    {
        scan().setUserScanPause(true);
        return TwoPortSession::waitForIdleQueue();
    }

    // Tells order whether each stored slice was the last of its range's pass.
    static void connectPassEnds(SliceRequestOrder& order, QObject& context)
    {
        QObject::connect(&scan(), &SKMODataScan::signalParsedScanRangeData, &context,
                         [&order](EKMORangeNo range_no, ushort start, ushort length) {
                             order.stored(start + length >= scan().getRangeSliced(range_no)->getPoints());
                         });
    }

    QList<EmuFrame> requests() const
    {
        QList<EmuFrame> frames;
        for (const EmuFrame& frame : _emu->requests())
            if (frame.header.cmd == SCAN)
                frames << frame;
        return frames;
    }

    // The range each scan request asked for, by its start frequency.
    QList<int> requestedRanges() const
    {
        QList<int> ranges;
        for (const EmuFrame& frame : requests()) {
            Spectrum::ScanRequest request;
            int found = -1;
            if (Spectrum::parseScanRequest(frame.data, request))
                for (int i = 0; i < 4; ++i)
                    if (request.start >= RANGES_MHZ[i][0] * 1000000 &&
                        request.start < RANGES_MHZ[i][1] * 1000000)
                        found = i;
            ranges << found;
        }
        return ranges;
    }

    QTemporaryDir _data;
    std::unique_ptr<InstrumentEmulator> _emu;
    RecordingBoxPresenter* _boxes = nullptr;
};

QTEST_GUILESS_MAIN(TestKMODataScan)
#include "tst_kmodatascan.moc"
