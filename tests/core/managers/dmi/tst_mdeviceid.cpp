// The identification against the instrument emulator on pseudo-terminals, listed through the port seam
// with the instrument's USB identity.
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MDevice.h"
#include "core/managers/MDeviceMessage.h"
#include "core/managers/dm/SerialPort.h"
#include "core/managers/dmi/MDeviceID.h"
#include "core/managers/dmi/SerialDeviceID.h"

#include "support/EmuCommands.h"
#include "support/EventWait.h"
#include "support/InstrumentEmulator.h"
#include "support/LogCapture.h"
#include "support/PortListStub.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace TqsTest;
using ZData::MDeviceID;
using ZData::DM::TPortInfo;
using ZData::DMI::IDDeviceInfo;
using ZData::DMI::SerialDeviceID;

// Registering these types with the meta-type system lets QTest data columns carry them and lets
// QFETCH read them back; the rows of runResults_data and record_data depend on it.
Q_DECLARE_METATYPE(EmuFault)
Q_DECLARE_METATYPE(ZData::EDeviceStates)

namespace {

// The reply window given to the scanner and to each stand-alone run. Tests wait this plus 100 ms
// to be sure a window has closed, and the split faults use three times it (1200 ms) so the rest of
// a reply lands after the window.
constexpr int REPLY_TIMEOUT_MS = 400;
// Only an upper bound for the QTRY polls; a passing check returns as soon as its condition holds.
constexpr int WAIT_MS = 5000;
// Long enough that only the scans a test asks for run.
constexpr int SCAN_INTERVAL_MS = 600000;

// The scanner is a single process-wide instance, so its reply timeout, scan state and identified
// records carry over from one test to the next unless cleanup clears them.
MDeviceID& scanner()
{
    return MDeviceID::instance();
}

// A path with no pseudo-terminal behind it, so opening it fails; missingPort(8) gives
// "/dev/tqs-missing-8", the name the eleventh-port test expects in the last open-failure warning.
QString missingPort(int n)
{
    return QStringLiteral("/dev/tqs-missing-%1").arg(n);
}

} // namespace

class TestMDeviceID : public QObject {
    Q_OBJECT

private slots:
    // QSignalSpy can record the identification and result signals only once IDDeviceInfo and
    // EResult are registered. The managers are initialised in the order message, serial port,
    // device, then scanner, and a failed init stops the whole case. The long scan interval keeps
    // the timer from firing inside a test, so scans happen only through startScan and
    // slotPerformScan.
    void initTestCase()
    {
        qRegisterMetaType<IDDeviceInfo>();
        qRegisterMetaType<SerialDeviceID::EResult>();
        QVERIFY(ZData::MDeviceMessage::instance().init());
        QVERIFY(ZData::DM::SerialPort::instance().init());
        QVERIFY(ZData::MDevice::instance().init());
        QVERIFY(scanner().init());
        scanner().setScanInterval(SCAN_INTERVAL_MS);
        scanner().setReplyTimeout(REPLY_TIMEOUT_MS);
    }

    // Each test gets a fresh port list and a fresh emulator on its own pseudo-terminal; an empty
    // path means no terminal could be opened and the test stops there.
    void init()
    {
        _ports = PortListStub::install();
        _emu = std::make_unique<InstrumentEmulator>();
        _path = _emu->openPty();
        QVERIFY(!_path.isEmpty());
    }

    // The scanner is stopped before the list is emptied, and the two rounds come from startScan,
    // which scans once at once, plus one slotPerformScan. The stub is reset and the emulator
    // destroyed only after the scanner has forgotten what it found.
    void cleanup()
    {
        scanner().stopScan();
        // Two empty rounds forget every instrument.
        _ports->ports.clear();
        scanner().startScan();
        scanner().slotPerformScan();
        scanner().stopScan();
        PortListStub::reset();
        _emu.reset();
    }

    // Rows change one property at a time from the instrument's identity. The maker name also
    // passes in capitals and under the three other accepted names, while another maker or an empty
    // one is refused. "ids swapped" shows that vendor and product are each checked against their
    // own value, and a busy port is refused even with the right identity.
    void filters_data()
    {
        QTest::addColumn<quint16>("vendor");
        QTest::addColumn<quint16>("product");
        QTest::addColumn<QString>("manufacturer");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<bool>("identified");
        const quint16 V = PortListStub::VENDOR_ID;
        const quint16 P = PortListStub::PRODUCT_ID;
        QTest::newRow("instrument") << V << P << "STMicroelectronics" << false << true;
        QTest::newRow("maker in capitals") << V << P << "STMICROELECTRONICS" << false << true;
        QTest::newRow("own maker name") << V << P << "plumo" << false << true;
        QTest::newRow("system driver") << V << P << "Microsoft" << false << true;
        QTest::newRow("system driver, Cyrillic") << V << P << "Майкрософт" << false << true;
        QTest::newRow("other maker") << V << P << "FTDI" << false << false;
        QTest::newRow("no maker") << V << P << "" << false << false;
        QTest::newRow("other vendor") << quint16(0x0403) << P << "STMicroelectronics" << false << false;
        QTest::newRow("other product") << V << quint16(0x6001) << "STMicroelectronics" << false << false;
        QTest::newRow("ids swapped") << P << V << "STMicroelectronics" << false << false;
        QTest::newRow("busy") << V << P << "STMicroelectronics" << true << false;
    }

    // Only a free port with the instrument's USB identity is asked who it is.
    void filters()
    {
        QFETCH(quint16, vendor);
        QFETCH(quint16, product);
        QFETCH(QString, manufacturer);
        QFETCH(bool, busy);
        QFETCH(bool, identified);
        // Starts from the instrument's port on the emulator's path and overrides only the fields
        // under test.
        TPortInfo port = PortListStub::instrumentPort(_path, manufacturer);
        port.vendor_id = vendor;
        port.product_id = product;
        port.busy = busy;
        _ports->ports = {port};
        QSignalSpy found(&scanner(), &MDeviceID::signalIdentifiedDevice);

        scanner().startScan();
        if (identified) {
            QTRY_COMPARE_WITH_TIMEOUT(found.count(), 1, WAIT_MS);
            QCOMPARE(found.first().first().value<IDDeviceInfo>().port_name, _path);
        } else {
            // The wait gives a wrongly started run time to reach the emulator; a request count of
            // 0 then shows that no request was sent, not merely that no identification came back.
            TqsTest::wait(150);
            QCOMPARE(_emu->requestCount(), 0);
            QCOMPARE(found.count(), 0);
        }
    }

    // isCandidate is checked directly, without a scan. A port whose vendor ID is marked absent is
    // refused even though its other fields are the instrument's, and so is a default-constructed
    // TPortInfo.
    void portWithoutUsbIdsIsSkipped()
    {
        TPortInfo port = PortListStub::instrumentPort(_path);
        port.has_vendor_id = false;
        QVERIFY(!scanner().isCandidate(port));
        QVERIFY(!scanner().isCandidate(TPortInfo()));
    }

    // Ten ports are identified at once; the eleventh in listing order is left alone.
    void eleventhPortIgnored()
    {
        // A second emulator sits at position eleven. Positions one to nine are missing ports and
        // ten is _path, so the limit of ten counts listed positions, including ports that will
        // fail to open. The nine open failures are each logged, the last for tqs-missing-8, _path
        // is identified, and the eleventh emulator never sees a request.
        InstrumentEmulator eleventh;
        const QString eleventh_path = eleventh.openPty();
        QVERIFY(!eleventh_path.isEmpty());
        for (int n = 0; n < 9; ++n)
            _ports->ports << PortListStub::instrumentPort(missingPort(n));
        _ports->ports << PortListStub::instrumentPort(_path) << PortListStub::instrumentPort(eleventh_path);
        QSignalSpy found(&scanner(), &MDeviceID::signalIdentifiedDevice);
        LogCapture log;

        scanner().startScan();
        QTRY_COMPARE_WITH_TIMEOUT(found.count(), 1, WAIT_MS);
        QCOMPARE(found.first().first().value<IDDeviceInfo>().port_name, _path);
        QVERIFY(log.contains(QtWarningMsg,
                             "MDeviceID >> got more devices than system may identify: 11, max: 10. "
                             "Ignoring excess items.."));
        QCOMPARE(log.count(QtWarningMsg, ">> failed to open port"), 9);
        QCOMPARE(log.count(QtWarningMsg, "[ /dev/tqs-missing-8 ] >> failed to open port"), 1);
        // Gives any request to the eleventh port time to arrive before its count is read.
        TqsTest::wait(150);
        QCOMPARE(eleventh.requestCount(), 0);
    }

    // The first ID word becomes the first part of the device ID. 4000000000 is above 2147483647,
    // the largest signed 32-bit value, yet must show as "4000000000-2-3", so the word is printed
    // unsigned. State bits 0 and 1 give the main application and boot loader states.
    void record_data()
    {
        QTest::addColumn<quint32>("word0");
        QTest::addColumn<quint8>("state_bits");
        QTest::addColumn<QString>("device_id");
        QTest::addColumn<ZData::EDeviceStates>("state");
        QTest::addColumn<ZData::EDeviceClasses>("device_class");
        QTest::newRow("main application") << quint32(1) << quint8(0) << "1-2-3"
                                          << ZData::EDeviceStates::MAINAPP << ZData::EDeviceClasses::VNA_HX;
        QTest::newRow("word above 31 bits, boot loader")
            << quint32(4000000000u) << quint8(1) << "4000000000-2-3" << ZData::EDeviceStates::BOOTLOADER
            << ZData::EDeviceClasses::VNA_HX;
    }

    // The record of an identified instrument, kept under its device ID.
    void record()
    {
        // The emulator's identity is set inside its own block so the engine handle is released
        // before the scan begins.
        QFETCH(quint32, word0);
        QFETCH(quint8, state_bits);
        QFETCH(QString, device_id);
        QFETCH(ZData::EDeviceStates, state);
        QFETCH(ZData::EDeviceClasses, device_class);
        {
            auto engine = _emu->lock();
            engine->setIdWords(word0, 2, 3);
            engine->setStateBits(state_bits);
            engine->setFirmware(1, 4, 7);
        }
        _ports->ports = {PortListStub::instrumentPort(_path)};
        QSignalSpy found(&scanner(), &MDeviceID::signalIdentifiedDevice);
        LogCapture log;
        scanner().startScan();
        QTRY_COMPARE_WITH_TIMEOUT(found.count(), 1, WAIT_MS);

        // found holds the arguments of each emission; the first argument of the first emission is
        // the IDDeviceInfo.
        const IDDeviceInfo info = found.first().first().value<IDDeviceInfo>();
        QCOMPARE(info.device_id, device_id);
        QCOMPARE(info.port_name, _path);
        // seen is 1 after the first scan that identified this device.
        QCOMPARE(info.seen, uint16_t(1));
        QCOMPARE(info.type_code, uint16_t(100));
        QCOMPARE(info.state, state);
        QCOMPARE(info.device_class, device_class);
        QCOMPARE(info.firmware_version, ZCore::TVersion({1, 4, 7}));
        // Records are looked up by device ID; an unknown ID gives a record with an empty device_id
        // instead of failing.
        QCOMPARE(scanner().identifiedDevice(device_id).port_name, _path);
        QVERIFY(scanner().identifiedDevice(QStringLiteral("9-9-9")).device_id.isEmpty());
        QVERIFY(
            log.contains(QtInfoMsg, QStringLiteral("MDeviceID >> identified device: ") + info.toString()));

        // Device ID first, then the firmware version, with the device type word left 0.
        const QList<EmuFrame> requests = _emu->requests();
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests.at(0).header.cmd, EmuCmd::GET_DEVICE_ID);
        QCOMPARE(requests.at(1).header.cmd, EmuCmd::GET_FIRMWARE_VERSION);
        QCOMPARE(requests.at(0).header.fullType, quint16(0));
    }

    // Identified on every scan, announced on every scan; silent in one scan, kept; in two, removed.
    void missingInTwoScansIsRemoved()
    {
        // Scans 1 and 2 each emit an identification, giving counts 1 and 2. From then on the
        // emulator answers nothing. Scan 3 starts a run that times out, and the record stays with
        // nothing emitted. Scan 4 emits the removal during the call itself, since it is counted
        // without waiting, and the lookup of "1-2-3" then comes back empty. Scan 5 does not remove
        // it again.
        _ports->ports = {PortListStub::instrumentPort(_path)};
        QSignalSpy found(&scanner(), &MDeviceID::signalIdentifiedDevice);
        QSignalSpy removed(&scanner(), &MDeviceID::signalRemovingDevice);
        scanner().startScan();
        QTRY_COMPARE_WITH_TIMEOUT(found.count(), 1, WAIT_MS);
        scanner().slotPerformScan();
        QTRY_COMPARE_WITH_TIMEOUT(found.count(), 2, WAIT_MS);

        _emu->lock()->addFault(EmuFault::noReply().repeat(-1));
        scanner().slotPerformScan();
        QCOMPARE(removed.count(), 0);
        QTest::qWait(REPLY_TIMEOUT_MS + 100);
        QCOMPARE(found.count(), 2);
        QCOMPARE(scanner().identifiedDevice("1-2-3").port_name, _path);

        scanner().slotPerformScan();
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.first().first().value<IDDeviceInfo>().device_id, QStringLiteral("1-2-3"));
        QVERIFY(scanner().identifiedDevice("1-2-3").device_id.isEmpty());
        scanner().slotPerformScan();
        QCOMPARE(removed.count(), 1);
    }

    void stopScanAbandonsRuns()
    {
        // The ID reply is held back 150 ms, so the run started by startScan is still waiting when
        // stopScan comes.
        _ports->ports = {PortListStub::instrumentPort(_path)};
        _emu->lock()->addFault(EmuFault::late(150).forCommand(EmuCmd::GET_DEVICE_ID));
        QSignalSpy found(&scanner(), &MDeviceID::signalIdentifiedDevice);
        QSignalSpy scans(&scanner(), &MDeviceID::signalPerformingScan);
        scanner().startScan();
        // startScan performs its first scan before it returns.
        QCOMPARE(scans.count(), 1);
        scanner().stopScan();
        QVERIFY(!scanner().isScanTimerActive());
        // Waiting past the reply window shows that the abandoned run reports nothing. A scan
        // requested while scanning is off does not run, since the scan count stays at 1.
        QTest::qWait(REPLY_TIMEOUT_MS + 100);
        QCOMPARE(found.count(), 0);
        scanner().slotPerformScan();
        QCOMPARE(scans.count(), 1);
    }

    // The connected port opening or closing rescans at once, but only while scanning is on.
    void serialPortAnnouncementsRescan()
    {
        // With scanning off, the opened and closed slots do nothing. Once startScan has scanned
        // once, a closed announcement adds a second scan at once and leaves the timer running.
        QSignalSpy scans(&scanner(), &MDeviceID::signalPerformingScan);
        scanner().slotSerialPortOpened();
        scanner().slotSerialPortClosed();
        QCOMPARE(scans.count(), 0);
        scanner().startScan();
        scanner().slotSerialPortClosed();
        QCOMPARE(scans.count(), 2);
        QVERIFY(scanner().isScanTimerActive());
    }

    // 5 bytes is short of the 13-byte head, giving E_SHORT_HEADER; 20 bytes covers the head but
    // not 13 + 12 = 25, giving E_SHORT_BODY. The CRC takes the remaining 29 − 25 = 4 bytes.
    void runResults_data()
    {
        QTest::addColumn<EmuFault>("fault");
        QTest::addColumn<SerialDeviceID::EResult>("result");
        QTest::addColumn<QString>("warning");
        // The ID reply is 29 bytes: a head of 13, 12 data bytes and the CRC.
        // A reply whose rest comes after the window is judged as it stands when the window ends.
        QTest::newRow("cut in the header")
            << EmuFault::split(5, 3 * REPLY_TIMEOUT_MS) << SerialDeviceID::E_SHORT_HEADER
            << ">> parsing failed: not enough data to read reply header";
        QTest::newRow("cut in the body")
            << EmuFault::split(20, 3 * REPLY_TIMEOUT_MS) << SerialDeviceID::E_SHORT_BODY
            << ">> parsing failed: not enough data to read reply raw data";
        QTest::newRow("bad header check") << EmuFault::badHeaderCheck() << SerialDeviceID::E_HEADER_CHECKSUM
                                          << ">> parsing failed: invalid header checksum";
        QTest::newRow("bad CRC") << EmuFault::badCrc() << SerialDeviceID::E_FRAME_CHECKSUM
                                 << ">> parsing failed: invalid frame checksum";
        // Noise before the firmware reply is passed over and the run still succeeds; no warning is
        // checked for this row.
        QTest::newRow("noise before the frame")
            << EmuFault::garbage().forCommand(EmuCmd::GET_FIRMWARE_VERSION).repeat(1) << SerialDeviceID::OK
            << "";
        // An ID payload of 8 bytes, fewer than the 12 data bytes of a full reply, fails when it is
        // processed, after parsing has passed.
        QTest::newRow("8-byte ID") << EmuFault::shortPayload(8) << SerialDeviceID::E_SHORT_ID
                                   << ">> failed to process device id: not enough data";
        QTest::newRow("11-byte firmware version")
            << EmuFault::shortPayload(11).forCommand(EmuCmd::GET_FIRMWARE_VERSION)
            << SerialDeviceID::E_SHORT_FW_VERSION
            << ">> failed to process device firmware version: not enough data";
        QTest::newRow("silence") << EmuFault::noReply() << SerialDeviceID::E_REPLY_TIMEOUT
                                 << ">> reply timeout";
        // A stray firmware-version reply before the ID reply is logged as ignored, and the run
        // goes on to succeed.
        QTest::newRow("another command's reply right before the ID reply")
            << EmuFault::stray(EmuCmd::GET_FIRMWARE_VERSION).forCommand(EmuCmd::GET_DEVICE_ID)
            << SerialDeviceID::OK << ">> ignored command: EDeviceCommands::D_GET_FIRMWARE_VERSION";
        // The firmware reply is held 300 ms, inside the 400 ms window, and the run still succeeds.
        QTest::newRow("late firmware version, one time-out for both")
            << EmuFault::late(REPLY_TIMEOUT_MS * 3 / 4).forCommand(EmuCmd::GET_FIRMWARE_VERSION)
            << SerialDeviceID::OK << "";
    }

    // One run on its own, each fault ending it with its result and log line.
    void runResults()
    {
        // The run's number, 4 here, appears in its tag, and each warning the test looks for begins
        // with that tag and a space. QVERIFY2 prints every captured log line if the warning is
        // missing.
        QFETCH(EmuFault, fault);
        QFETCH(SerialDeviceID::EResult, result);
        QFETCH(QString, warning);
        _emu->lock()->addFault(fault);
        SerialDeviceID run(4);
        run.setReplyTimeout(REPLY_TIMEOUT_MS);
        ZData::DM::TSerialPortConfig config;
        config.port_name = _path;
        run.setPort(config);
        QCOMPARE(run.tag(), QStringLiteral("SerialDeviceID#4 [ %1 ]").arg(_path));
        QSignalSpy results(&run, &SerialDeviceID::signalGotResult);
        LogCapture log;

        run.start();
        QTRY_COMPARE_WITH_TIMEOUT(results.count(), 1, WAIT_MS);
        QCOMPARE(results.first().first().value<SerialDeviceID::EResult>(), result);
        if (!warning.isEmpty())
            QVERIFY2(log.contains(QtWarningMsg, run.tag() + " " + warning),
                     qPrintable(log.texts().join('\n')));
        QVERIFY(!run.isRunning());
        // Nothing more from a finished run, and it frees its port.
        QTest::qWait(REPLY_TIMEOUT_MS + 100);
        QCOMPARE(results.count(), 1);
        QSerialPort other;
        other.setPortName(_path);
        QVERIFY(other.open(QIODevice::ReadWrite));
    }

    // The ID reply (29 bytes) split at every byte position into reads that arrive apart within the window
    // is taken whole.
    void replySplitAtEveryByte()
    {
        // Each of the 28 cuts, with first pieces of 1 to 28 bytes, runs on a fresh SerialDeviceID
        // with the fault added anew. The second part follows 5 ms later, well inside the doubled
        // 800 ms window. With no identity set, the emulator's ID words give "1-2-3".
        for (int piece = 1; piece < 29; ++piece) {
            _emu->lock()->addFault(EmuFault::split(piece, 5).forCommand(EmuCmd::GET_DEVICE_ID));
            SerialDeviceID run(2);
            run.setReplyTimeout(2 * REPLY_TIMEOUT_MS);
            ZData::DM::TSerialPortConfig config;
            config.port_name = _path;
            run.setPort(config);
            QSignalSpy results(&run, &SerialDeviceID::signalGotResult);
            run.start();
            QTRY_COMPARE_WITH_TIMEOUT(results.count(), 1, WAIT_MS);
            QVERIFY2(results.first().first().value<SerialDeviceID::EResult>() == SerialDeviceID::OK,
                     qPrintable(QStringLiteral("pieces of %1 bytes").arg(piece)));
            QCOMPARE(run.deviceInfo().device_id, QStringLiteral("1-2-3"));
        }
    }

    void runOnAMissingPort()
    {
        // Opening fails inside start(), so the E_OPEN_PORT result is counted without waiting and
        // exactly one warning is logged.
        SerialDeviceID run(0);
        ZData::DM::TSerialPortConfig config;
        config.port_name = missingPort(0);
        run.setPort(config);
        QSignalSpy results(&run, &SerialDeviceID::signalGotResult);
        LogCapture log;
        run.start();
        QCOMPARE(results.count(), 1);
        QCOMPARE(results.first().first().value<SerialDeviceID::EResult>(), SerialDeviceID::E_OPEN_PORT);
        QCOMPARE(log.count(QtWarningMsg), 1);
    }

    // A command other than the two awaited is ignored and the run waits on.
    void otherCommandIgnored()
    {
        // The emulator answers the ID request with a reply for another command. The run logs it
        // once as ignored and keeps waiting, and since no ID reply is left to come it ends with
        // E_REPLY_TIMEOUT.
        _emu->lock()->addFault(EmuFault::wrongCommand(EmuCmd::GET_OPTIONS).forCommand(EmuCmd::GET_DEVICE_ID));
        SerialDeviceID run(1);
        run.setReplyTimeout(REPLY_TIMEOUT_MS);
        ZData::DM::TSerialPortConfig config;
        config.port_name = _path;
        run.setPort(config);
        QSignalSpy results(&run, &SerialDeviceID::signalGotResult);
        LogCapture log;
        run.start();
        QTRY_COMPARE_WITH_TIMEOUT(results.count(), 1, WAIT_MS);
        QCOMPARE(results.first().first().value<SerialDeviceID::EResult>(), SerialDeviceID::E_REPLY_TIMEOUT);
        QCOMPARE(log.count(QtWarningMsg, ">> ignored command: "), 1);
    }

    // A scan abandons a run whose device ID request is out; the next run on the port gets that late reply
    // before its own. It takes one reply per request: one firmware request, nothing left on the line.
    void abandonedRunsReplyIsTakenOnce()
    {
        // Scan 1 sends ID request A, whose reply is held 150 ms. The second scan abandons that
        // run, and the new run sends ID request B. A's late reply arrives first and the new run
        // takes it as its ID reply, then sends the firmware request. B's reply arrives while the
        // firmware reply is awaited and is logged once as an ignored ID command, so the emulator
        // sees ID, ID, firmware and the device is announced once.
        _ports->ports = {PortListStub::instrumentPort(_path)};
        {
            auto engine = _emu->lock();
            engine->addFault(EmuFault::late(150).forCommand(EmuCmd::GET_DEVICE_ID).repeat(2));
            // The second ID reply comes while the firmware version is awaited.
            engine->addFault(EmuFault::late(150).forCommand(EmuCmd::GET_FIRMWARE_VERSION).repeat(-1));
        }
        // The late replies leave one after the other.
        scanner().setReplyTimeout(4 * REPLY_TIMEOUT_MS);
        QSignalSpy found(&scanner(), &MDeviceID::signalIdentifiedDevice);
        LogCapture log;
        scanner().startScan();
        QTRY_COMPARE_WITH_TIMEOUT(_emu->requestCount(), 1, WAIT_MS);
        scanner().slotPerformScan();
        QTRY_COMPARE_WITH_TIMEOUT(found.count(), 1, WAIT_MS);
        // The scanner instance keeps its timeout, so the fixture's value is restored here for the
        // tests that follow.
        scanner().setReplyTimeout(REPLY_TIMEOUT_MS);
        // Every reply asked for has come by now.
        QTest::qWait(600);

        QList<quint16> commands;
        for (const EmuFrame& request : _emu->requests())
            commands << request.header.cmd;
        QCOMPARE(commands, QList<quint16>(
                               {EmuCmd::GET_DEVICE_ID, EmuCmd::GET_DEVICE_ID, EmuCmd::GET_FIRMWARE_VERSION}));
        QCOMPARE(found.count(), 1);
        const IDDeviceInfo info = found.first().first().value<IDDeviceInfo>();
        QCOMPARE(info.device_id, QStringLiteral("1-2-3"));
        QCOMPARE(log.count(QtWarningMsg, ">> ignored command: EDeviceCommands::D_GET_DEVICE_ID"), 1);
    }

private:
    // The port list the scanner reads; each test sets its ports before starting a scan, and
    // cleanup empties it before resetting the stub.
    PortListStub* _ports = nullptr;
    // The emulator behind _path; its faults and request log belong to the current test and are
    // discarded with it in cleanup.
    std::unique_ptr<InstrumentEmulator> _emu;
    QString _path;
};

// A GUI-less main still runs a Qt event loop, which the QTRY polls and qWait calls spin to deliver
// signals and serial-port reads.
QTEST_GUILESS_MAIN(TestMDeviceID)
#include "tst_mdeviceid.moc"
