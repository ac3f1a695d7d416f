// The test-mode scan against the instrument emulator's debug scan on a pseudo-terminal, opened
// through the serial port: what goes on the wire and how the scan follows the replies.
#include "core/configurator/AppConfigurator.h"
#include "core/configurator/ServicesRepo.h"
#include "core/managers/MDevice.h"
#include "core/managers/MDeviceMessage.h"
#include "core/managers/MSettings.h"
#include "core/managers/dm/CommandQueue.h"
#include "core/managers/dm/SerialPort.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/qftest/SQFTDataScan.h"
#include "core/services/qftest/ds/QFTRangeSliced.h"

#include "support/DeviceLinkInit.h"
#include "support/EmuCommands.h"
#include "support/EmuTwoPortDialect.h"
#include "support/InstrumentEmulator.h"
#include "support/LogCapture.h"
#include "support/RecordingBoxPresenter.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace TqsTest;
using ZCore::AppConfigurator;
using ZCore::MSettings;
using ZCore::ZSettings;
using ZData::EDeviceClasses;
using ZData::MDevice;
using ZData::DM::CommandQueue;
using ZData::DM::SerialPort;
using ZData::QFT::SQFTDataScan;

namespace {

constexpr int WAIT_MS = 5000;

SQFTDataScan& scan()
{
    return SQFTDataScan::instance();
}

SerialPort& port()
{
    return SerialPort::instance();
}

} // namespace

Q_DECLARE_METATYPE(TqsTest::EmuFault)

class TestSQFTDataScanWire : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;
    std::unique_ptr<InstrumentEmulator> _emu;

    // A two-port instrument through its start-up; then the test preset with the profile's "Scan" group,
    // the request log emptied and the faults armed. The scan is still paused.
    void connectTestMode(const QStringList& scan_groups, const QList<EmuFault>& faults = {})
    {
        _emu = std::make_unique<InstrumentEmulator>(100);
        _emu->lock()->setFirmware(1, 2, 3);
        const QString path = _emu->openPty();
        QVERIFY(!path.isEmpty());
        QSignalSpy started(&MDevice::instance(), &MDevice::signalStartupFinished);
        port().config().port_name = path;
        QVERIFY(port().open(true));
        QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, WAIT_MS);
        QVERIFY(pauseTwoPortSweep(WAIT_MS));

        AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_QF_TEST);
        QVERIFY(scan().isLoaded());
        for (const QString& yaml : scan_groups) {
            ZSettings stored;
            stored.parseRaw(yaml);
            ZSettings* live = MSettings::instance().settings();
            QVERIFY(live);
            live->beginGroup(QStringLiteral("Scan"));
            stored.cloneCurrentInto(live);
            live->endGroup();
            scan().restoreSettings();
        }
        auto engine = _emu->lock();
        engine->clearRequests();
        for (const EmuFault& fault : faults)
            engine->addFault(fault);
    }

    // The debug scan requests the instrument decoded, in order.
    QList<EmuFrame> debugRequests() const
    {
        QList<EmuFrame> found;
        for (const EmuFrame& frame : _emu->requests())
            if (frame.header.cmd == EmuCmd::GET_DEBUG_DATA)
                found << frame;
        return found;
    }

    static QVector<quint64> frequencies(const EmuFrame& request)
    {
        QVector<quint64> hz;
        EmuTwoPortDialect::parseDebugScanRequest(request, hz);
        return hz;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        RecordingBoxPresenter::install();
        MSettings::instance().setDataDir(_dir.filePath(QStringLiteral("data")));
        QVERIFY(MSettings::instance().init());
        ServicesRepo::init();
        QVERIFY(AppConfigurator::instance().init());
        AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        QVERIFY(CommandQueue::instance().init());
        QVERIFY(ZData::MDeviceMessage::instance().init());
        QVERIFY(port().init());
        QVERIFY(MDevice::instance().init());
        port().setOpenedDelay(10);
    }

    void cleanup()
    {
        scan().setUserScanPause(true);
        port().close(true);
        _emu.reset();
        AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
    }

    void cleanupTestCase() { MSettings::instance().unloadSettings(); }

    void onePass_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("per_request");
        QTest::addColumn<int>("requests");
        QTest::addColumn<int>("sent_per_request");
        QTest::addColumn<int>("last_length");

        QTest::newRow("1000 by 40") << 1000 << 40 << 25 << 40 << 40;
        QTest::newRow("1000 by 41") << 1000 << 41 << 25 << 41 << 16;
        // 0 never completed a pass.
        QTest::newRow("points_per_request 0") << 3 << 0 << 3 << 1 << 1;
        // Beyond 8191 the request's data length overflowed 16 bits.
        QTest::newRow("points_per_request 9000") << 100 << 9000 << 3 << 41 << 18;
    }

    // One pass: the requests carry their point count as argument and 8 bytes per frequency, together
    // cover the grid once, and the last one completes the pass.
    void onePass()
    {
        QFETCH(int, points);
        QFETCH(int, per_request);
        QFETCH(int, requests);
        QFETCH(int, sent_per_request);
        QFETCH(int, last_length);

        // A grid 100 kHz apart, so that every frequency is a whole number of Hz.
        connectTestMode({QStringLiteral("start_hz: 1000000\nend_hz: %1\npoints_amount: %2\n"
                                        "points_per_request: %3")
                             .arg(1000000 + 100000 * (points - 1))
                             .arg(points)
                             .arg(per_request)});
        QSignalSpy last(&scan(), &SQFTDataScan::signalProcessedLastSlice);
        scan().slotPostDeviceStartup();
        QTRY_VERIFY_WITH_TIMEOUT(last.count() >= 1, WAIT_MS);
        // The next pass begins.
        QTRY_VERIFY_WITH_TIMEOUT(debugRequests().size() > requests, WAIT_MS);
        scan().setUserScanPause(true);

        const QList<EmuFrame> sent = debugRequests();
        QVector<quint64> pass;
        for (int i = 0; i < requests; ++i) {
            const int length = i == requests - 1 ? last_length : sent_per_request;
            QCOMPARE(int(sent.at(i).header.arg), length);
            QCOMPARE(sent.at(i).data.size(), 8 * length);
            pass += frequencies(sent.at(i));
        }
        QVector<quint64> grid;
        scan().getRangeSliced()->fillFrequencies(grid);
        QCOMPARE(pass, grid);
        QCOMPARE(frequencies(sent.at(requests)).first(), quint64(1000000));

        // Every point of the pass holds its frequency and the instrument's incident reading.
        QVector<SQFTDataScan::TChannelPoint> incident;
        scan().getChannelData(quint16(ZData::QFT::EQFTScanChannels::INCIDENT), 0, quint32(points), incident);
        QCOMPARE(incident.size(), points);
        for (int i = 0; i < points; ++i) {
            QCOMPARE(incident.at(i).first, grid.at(i));
            QCOMPARE(incident.at(i).second, 1.0f);
        }
    }

    // start_hz above end_hz: the range keeps the width it had and ends at end_hz.
    void startAboveEnd()
    {
        connectTestMode({"start_hz: 2000000\nend_hz: 3000000\npoints_amount: 11\npoints_per_request: 40",
                         "start_hz: 5000000\nend_hz: 4000000\npoints_amount: 11\npoints_per_request: 40"});
        scan().slotPostDeviceStartup();
        QTRY_VERIFY_WITH_TIMEOUT(!debugRequests().isEmpty(), WAIT_MS);
        const QVector<quint64> hz = frequencies(debugRequests().first());
        QCOMPARE(hz.size(), 11);
        QCOMPARE(hz.first(), quint64(3000000));
        QCOMPARE(hz.at(5), quint64(3500000));
        QCOMPARE(hz.last(), quint64(4000000));
    }

    // Pause and resume while a request is in flight: its late reply is dropped and the same
    // frequencies are asked for again before the scan goes on.
    void pauseInFlightAsksAgain()
    {
        EmuFault late = EmuFault::late(300);
        late.forCommand(EmuCmd::GET_DEBUG_DATA);
        connectTestMode({"start_hz: 1000000\nend_hz: 100000000\npoints_amount: 100\npoints_per_request: 40"},
                        {late});
        // Requests the instrument had seen whenever a reply was parsed.
        QList<int> seen;
        connect(&scan(), &SQFTDataScan::signalParsedScanData, this, [&] { seen << debugRequests().size(); });
        scan().slotPostDeviceStartup();
        QTRY_VERIFY_WITH_TIMEOUT(!debugRequests().isEmpty(), WAIT_MS);

        LogCapture log;
        scan().setUserScanPause(true);
        scan().setUserScanPause(false);
        QVERIFY(log.contains(QtWarningMsg, "SQFTDataScan >> enq: req replied: false, req sent: true"));
        QTRY_VERIFY_WITH_TIMEOUT(debugRequests().size() >= 3, WAIT_MS);
        scan().setUserScanPause(true);
        disconnect(&scan(), &SQFTDataScan::signalParsedScanData, this, nullptr);

        QVERIFY(log.contains(QtWarningMsg, "SQFTDataScan >> dropping scan request"));
        const QList<EmuFrame> sent = debugRequests();
        QCOMPARE(frequencies(sent.at(1)), frequencies(sent.at(0)));
        QCOMPARE(frequencies(sent.at(2)).first(), frequencies(sent.at(0)).last() + 1000000);
        // The first reply parsed is the one to the second request: the late one was dropped.
        QVERIFY(!seen.isEmpty());
        QCOMPARE(seen.first(), 2);
    }

    void shortReplyRefused_data()
    {
        QTest::addColumn<EmuFault>("fault");
        QTest::addColumn<QString>("warning");
        QTest::newRow("payload one byte short")
            << EmuFault::shortPayload(40 * 12 - 1)
            << "SQFTDataScan >> refusing scan reply: 40 points need 480 bytes, got: 479";
        QTest::newRow("count beyond the payload")
            << EmuFault::absurdCount(0xFFFF)
            << "SQFTDataScan >> refusing scan reply: 65535 points need 786420 "
               "bytes, got: 480";
    }

    // A reply shorter than its count needs is refused, nothing of it is stored, and its slice is
    // asked for again.
    void shortReplyRefused()
    {
        QFETCH(EmuFault, fault);
        QFETCH(QString, warning);
        fault.forCommand(EmuCmd::GET_DEBUG_DATA);
        connectTestMode({"start_hz: 1000000\nend_hz: 100000000\npoints_amount: 100\npoints_per_request: 40"},
                        {fault});
        LogCapture log;
        QSignalSpy parsed(&scan(), &SQFTDataScan::signalParsedScanData);
        scan().slotPostDeviceStartup();
        QTRY_VERIFY_WITH_TIMEOUT(parsed.count() >= 1, WAIT_MS);
        scan().setUserScanPause(true);

        QCOMPARE(log.count(QtWarningMsg, "SQFTDataScan >> refusing scan reply"), 1);
        QVERIFY(log.contains(QtWarningMsg, warning));
        const QList<EmuFrame> sent = debugRequests();
        QVERIFY(sent.size() >= 2);
        QCOMPARE(frequencies(sent.at(1)), frequencies(sent.at(0)));
        QVector<SQFTDataScan::TChannelPoint> incident;
        scan().getChannelData(1, 0, 40, incident);
        QCOMPARE(incident.size(), 40);
        QCOMPARE(incident.first().second, 1.0f);
    }
};

QTEST_GUILESS_MAIN(TestSQFTDataScanWire)
#include "tst_sqftdatascan_wire.moc"
