// The device manager against the instrument emulator on a pseudo-terminal, opened through the serial
// port: the start-up with its checks, resends, disconnects and the reply dispatch.
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MDevice.h"
#include "core/managers/MDeviceMessage.h"
#include "core/managers/dm/CommandQueue.h"
#include "core/managers/dm/EDeviceCommands.h"
#include "core/managers/dm/SerialPort.h"
#include "core/services/HX/SHXDataScan.h"
#include "core/services/HX/SHXDeviceParams.h"

#include "support/DeviceLinkInit.h"
#include "support/EmuFrame.h"
#include "support/EventWait.h"
#include "support/InstrumentEmulator.h"
#include "support/LogCapture.h"
#include "support/RecordingBoxPresenter.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace TqsTest;
using ZData::cmdCode;
using ZData::EDeviceClasses;
using ZData::EDeviceCommands;
using ZData::MDevice;
using ZData::TDeviceReply;
using ZData::DM::CommandQueue;
using ZData::DM::CommandQueueElem;
using ZData::DM::SerialPort;

namespace {

// Each command code is resolved once from the enum. The rows' expected request lists then compare
// against the same codes the manager puts in its frames.
const quint16 DEVICE_ID = cmdCode(EDeviceCommands::D_GET_DEVICE_ID);
const quint16 DEVICE_TYPE = cmdCode(EDeviceCommands::D_GET_DEVICE_TYPE);
const quint16 FIRMWARE = cmdCode(EDeviceCommands::D_GET_FIRMWARE_VERSION);
const quint16 OPTIONS = cmdCode(EDeviceCommands::D_GET_OPTIONS);
const quint16 CALIB_RANGE = cmdCode(EDeviceCommands::F_READ_CALIB_RANGE);
const quint16 RESEND = cmdCode(EDeviceCommands::O_RESEND_PACKET_FROM_DEVICE);

// Upper bound for every QTRY wait in this file. A passing test returns as soon as its condition
// holds, so the bound only matters when something hangs.
constexpr int WAIT_MS = 5000;
// Kept as a plain C string so startup() can compare a row's server text against it. That
// comparison decides whether one "(async)" debug line is expected or three.
const char* const BOOT_LOADER_LINE =
    "MDevice >> Requesting actual version from server (async) for bootloader...";

// The manager, port and configurator are process-wide singletons shared by every test, so whatever
// one test leaves set must be undone in cleanup().
MDevice& device()
{
    return MDevice::instance();
}

SerialPort& port()
{
    return SerialPort::instance();
}

ZCore::AppConfigurator& configurator()
{
    return ZCore::AppConfigurator::instance();
}

// How the emulated instrument is set up for one start-up.
struct Setup {
    // Type 100 is the one whose rows end under VNA_HX, and 102 is the one without a class. The
    // default firmware {1, 2, 3} is the row named "at the minimum".
    quint16 type = 100;
    quint8 state = 0;
    std::array<qint32, 3> firmware{1, 2, 3};
    // Faults are handed to the emulator before the port opens, so they hit the first matching
    // requests of the start-up.
    QList<EmuFault> faults;
};

} // namespace

// Registering Setup as a metatype is what lets it be a QTest data column and be fetched with
// QFETCH.
Q_DECLARE_METATYPE(Setup)

class TestMDevice : public QObject {
    Q_OBJECT

private slots:
    // Runs once for the whole test case. The box recorder is installed before the device link
    // starts, so no box shown during any start-up escapes the count.
    void initTestCase()
    {
        _boxes = RecordingBoxPresenter::install();
        // Without a profile the sweep has no scan channel; the sweep after a two-port start-up scans both.
        connect(&ZData::MDevice::instance(), &ZData::MDevice::signalStartupFinished, this, [] {
            ZData::HX::SHXDataScan::instance().setActiveScanChannel(ZData::HX::EHXScanChannels::BOTH);
        });
        // Only the configurator, serial and device parts are set up here. If that fails, QVERIFY
        // aborts the case before any test runs.
        QVERIFY(initDeviceLink(LinkPart::Configurator | LinkPart::Serial | LinkPart::Device));
    }

    // Closes the port before the emulator serving its pseudo-terminal is destroyed. Then it clears
    // the recorded boxes so each test counts only its own, and restores the DEFAULT preset that a
    // start-up may have switched.
    void cleanup()
    {
        port().close(true);
        _emu.reset();
        _boxes->clear();
        configurator().loadPreset(EDeviceClasses::DEFAULT);
    }

    // Per row: the expected active class, the box texts in the order shown, the command codes the
    // emulator must have received in order, whether the start-up finishes with the port left open,
    // and the version-check debug line (empty when none is expected).
    void startup_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<EDeviceClasses>("device_class");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QList<quint16>>("requests");
        QTest::addColumn<bool>("finished");
        QTest::addColumn<QString>("server");

        const QString MAINAPP = QStringLiteral("MDevice >> Checking for actual version (async)...");
        const QString BOOT_LOADER = QString::fromLatin1(BOOT_LOADER_LINE);
        // In these rows OPTIONS is requested exactly when the class ends as VNA_HX. Every DEFAULT
        // row stops after the identity requests, apart from the three-fault row.
        const QList<quint16> identity{DEVICE_ID, DEVICE_TYPE, FIRMWARE};
        const QList<quint16> with_options = identity + QList<quint16>{OPTIONS};

        QTest::newRow("firmware at the minimum")
            << Setup{} << EDeviceClasses::VNA_HX << QStringList() << with_options << true << MAINAPP;
        // The firmware {1, 2, 2} sorts below the minimum {1, 2, 3}, so a box asks for an update
        // and the class falls back to DEFAULT. In the next row, {1, 3, 0} passes because the minor
        // number already sorts higher and the patch is then not compared.
        QTest::newRow("firmware below the minimum")
            << Setup{100, 0, {1, 2, 2}, {}} << EDeviceClasses::DEFAULT
            << QStringList{"wb_device_firmware_version_update_required"} << identity << true << MAINAPP;
        QTest::newRow("minor above, patch below") << Setup{100, 0, {1, 3, 0}, {}} << EDeviceClasses::VNA_HX
                                                  << QStringList() << with_options << true << MAINAPP;
        // An ID reply cut to 8 bytes stops the start-up: a box reports the missing ID, the port
        // ends closed, and no request follows the identity three.
        QTest::newRow("8-byte ID") << Setup{100,
                                            0,
                                            {1, 2, 3},
                                            {EmuFault::shortPayload(8).forCommand(DEVICE_ID)}}
                                   << EDeviceClasses::DEFAULT << QStringList{"wb_device_startup_missing_id"}
                                   << identity << false << QString();
        // The failed version sorts above every minimum: only the missing version is reported and the
        // class of the type stays.
        QTest::newRow("short firmware reply")
            << Setup{100, 0, {1, 2, 3}, {EmuFault::shortPayload(11).forCommand(FIRMWARE)}}
            << EDeviceClasses::VNA_HX << QStringList{"wb_device_startup_missing_firmware_version"}
            << with_options << true << MAINAPP;
        // State bits 1 take the boot-loader path. Only its single version-check line is logged,
        // and no class is loaded.
        QTest::newRow("boot loader") << Setup{100, 1, {0, 0, 1}, {}} << EDeviceClasses::DEFAULT
                                     << QStringList() << identity << true << BOOT_LOADER;
        QTest::newRow("type without a class") << Setup{102, 0, {1, 0, 0}, {}} << EDeviceClasses::DEFAULT
                                              << QStringList() << identity << true << MAINAPP;
        // A single bad CRC makes the faulted command appear a second time in the request log,
        // after which the start-up goes on as normal.
        QTest::newRow("one CRC fault")
            << Setup{100, 0, {1, 2, 3}, {EmuFault::badCrc().forCommand(DEVICE_TYPE)}}
            << EDeviceClasses::VNA_HX << QStringList()
            << QList<quint16>{DEVICE_ID, DEVICE_TYPE, DEVICE_TYPE, FIRMWARE, OPTIONS} << true << MAINAPP;
        QTest::newRow("one header fault")
            << Setup{100, 0, {1, 2, 3}, {EmuFault::badHeaderCheck().forCommand(DEVICE_ID)}}
            << EDeviceClasses::VNA_HX << QStringList()
            << QList<quint16>{DEVICE_ID, DEVICE_ID, DEVICE_TYPE, FIRMWARE, OPTIONS} << true << MAINAPP;
        // The disconnect goes right behind the failed command: nothing queued after it is sent.
        QTest::newRow("three CRC faults")
            << Setup{100, 0, {1, 2, 3}, {EmuFault::badCrc().forCommand(DEVICE_TYPE).repeat(3)}}
            << EDeviceClasses::DEFAULT << QStringList()
            << QList<quint16>{DEVICE_ID, DEVICE_TYPE, DEVICE_TYPE, DEVICE_TYPE} << false << QString();
    }

    // Waits for whichever comes first, the finished start-up or the closed port. One of the two
    // must happen within WAIT_MS.
    void startup()
    {
        QFETCH(Setup, setup);
        QFETCH(EDeviceClasses, device_class);
        QFETCH(QStringList, boxes);
        QFETCH(QList<quint16>, requests);
        QFETCH(bool, finished);
        QFETCH(QString, server);

        LogCapture log;
        QSignalSpy finished_spy(&device(), &MDevice::signalStartupFinished);
        QSignalSpy closed_spy(&port(), &SerialPort::signalClosed);
        connectEmulator(setup);
        QTRY_VERIFY_WITH_TIMEOUT(finished_spy.count() + closed_spy.count() > 0, WAIT_MS);
        // A request written after the deciding signal still has time to reach the emulator's log
        // here, so the exact request comparison below catches it.
        TqsTest::wait(50); // anything that would still go out

        QCOMPARE(finished_spy.count(), finished ? 1 : 0);
        QCOMPARE(port().port().isOpen(), finished);
        QCOMPARE(requestedCommands(), requests);
        QCOMPARE(configurator().activeDeviceClass(), device_class);
        QStringList shown;
        for (const auto& record : _boxes->records())
            shown << record.box.text;
        QCOMPARE(shown, boxes);
        // The two-port sweep that starts after a finished start-up would keep the queue busy. It
        // is paused before the queue is checked empty.
        if (finished)
            stopTwoPortSweep();
        QVERIFY(CommandQueue::instance().isEmpty());
        if (!server.isEmpty())
            QVERIFY(log.contains(QtDebugMsg, server));
        // Counts debug lines carrying "(async)": none without a server line, one on the
        // boot-loader path, three on the main-app path.
        QCOMPARE(log.count(QtDebugMsg, "(async)"), server.isEmpty() ? 0 : server == BOOT_LOADER_LINE ? 1 : 3);
    }

    // Requests carry the device's full type word once it is known, 0xFFFF before.
    void requestsCarryTheFullType()
    {
        QSignalSpy finished_spy(&device(), &MDevice::signalStartupFinished);
        connectEmulator(Setup{});
        QTRY_COMPARE_WITH_TIMEOUT(finished_spy.count(), 1, WAIT_MS);
        // The first two requests (ID and type) go out before the type is known and carry 0xFFFF.
        // From the firmware request on, they carry 0x0064, which is the default Setup type 100.
        QList<quint16> full_types;
        for (const EmuFrame& frame : _emu->requests())
            full_types << frame.header.fullType;
        QCOMPARE(full_types.mid(0, 4), (QList<quint16>{0xFFFF, 0xFFFF, 0x0064, 0x0064}));
        const ZData::TDeviceInfo& info = device().deviceInfo();
        // The emulator's default ID words 1, 2 and 3 come back joined with dashes.
        QCOMPARE(info.id, QStringLiteral("1-2-3"));
        QCOMPARE(info.firmware_version, (ZCore::TVersion{1, 2, 3}));
        QCOMPARE(info.state, ZData::EDeviceStates::MAINAPP);
    }

    // The options of a two-port instrument reach its device parameters service and are announced.
    void optionsReachTheServices()
    {
        QSignalSpy params_spy(&device(), &MDevice::signalGotDeviceParam);
        QSignalSpy parsed_spy(&device(), &MDevice::signalFinishedParsingDeviceParams);
        LogCapture log;
        connectEmulator(Setup{});
        QTRY_COMPARE_WITH_TIMEOUT(parsed_spy.count(), 1, WAIT_MS);
        // The emulator reports four options. The three the two-port service accepts each raise
        // signalGotDeviceParam, and the fourth is only logged as a parse failure with its value.
        QCOMPARE(params_spy.count(), 3); // SR, BW, PR; PC is not the two-port service's
        QVERIFY(log.contains(QtWarningMsg, "MDevice >> failed to parse device param: [ PC ] = { 255 }"));
        const auto& params = ZData::HX::SHXDeviceParams::instance();
        // These values are what the service holds after parsing the emulator's SR, BW and PR
        // options.
        QCOMPARE(params.getScanRangeMax().value_or(0), quint64(6200000000));
        QCOMPARE(params.getBandwidths().size(), 4);
        QCOMPARE(params.getPresetsCount().value_or(0), 10U);
    }

    // Each text is split on ';' with empty parts skipped before it reaches the parser. "failed"
    // lists the log tails expected at warning level, in order.
    void optionEntries_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("failed");
        // The empty part between ";;" never reaches the parser. BW parses and PC fails with its
        // value 50.
        QTest::newRow("empty entry dropped") << "BW=1,2;;PC=50" << QStringList{"[ PC ] = { 50 }"};
        // An entry without '=' is logged with its whole text as both key and value.
        QTest::newRow("no equals sign") << "ABC" << QStringList{"[ ABC ] = { ABC }"};
        // The empty middle value is kept, and that makes BW fail here.
        QTest::newRow("empty values kept") << "BW=1,,2" << QStringList{"[ BW ] = { 1, , 2 }"};
        // No entries produce no warnings, yet the finished signal still fires once.
        QTest::newRow("nothing") << "" << QStringList();
    }

    void optionEntries()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, failed);
        // Loads VNA_HX directly so the two-port parameters service handles the entries without a
        // start-up. cleanup() restores DEFAULT.
        configurator().loadPreset(EDeviceClasses::VNA_HX);
        QSignalSpy parsed_spy(&device(), &MDevice::signalFinishedParsingDeviceParams);
        LogCapture log;
        device().parseDeviceParams(text.splitRef(QLatin1Char(';'), Qt::SkipEmptyParts));
        QStringList logged;
        // section() keeps the text after the prefix. Any other warning would add an empty entry
        // and fail the comparison.
        for (const QString& line : log.texts(QtWarningMsg))
            logged << line.section(QStringLiteral("failed to parse device param: "), 1);
        QCOMPARE(logged, failed);
        QCOMPARE(parsed_spy.count(), 1);
    }

    // A reply the manager does not handle goes to the services with its element, which stays at the
    // head until they finish it; after a resend the element is the resend.
    void externalReplies()
    {
        startSession();
        QList<QPair<QPointer<CommandQueueElem>, TDeviceReply>> seen;
        auto connection = connect(&device(), &MDevice::signalExternalProcessDeviceReply, this,
                                  [&](CommandQueueElem* element, const TDeviceReply& reply) {
                                      seen.append({element, reply});
                                  });
        // The CRC fault makes the first CALIB_RANGE reply fail, so the manager resends. The good
        // reply then reaches the services.
        _emu->lock()->addFault(EmuFault::badCrc().forCommand(CALIB_RANGE));
        auto& queue = CommandQueue::instance();
        queue.enqueueWithHandler(
            CALIB_RANGE, [](const ZData::TCommandHeader& header) { device().sendRequest(header.cmd, {}, 0); },
            0, false);
        QTRY_COMPARE_WITH_TIMEOUT(seen.size(), 1, WAIT_MS);
        disconnect(connection);

        QCOMPARE(seen.first().second.header.cmd, CALIB_RANGE);
        QCOMPARE(seen.first().second.data.size(), 64);
        // QPointer turns null if the element was deleted before the check, so this also proves the
        // element still lives.
        QVERIFY(seen.first().first);
        // The element handed out is the queue head, which is now the RESEND command carrying
        // E_PACKET_FAILED as its argument.
        QCOMPARE(seen.first().first.data(), queue.currentProcess());
        QCOMPARE(queue.currentProcess()->header.cmd, RESEND);
        QCOMPARE(queue.currentProcess()->header.arg, quint16(ZData::DMM::EStates::E_PACKET_FAILED));
        // Stands in for the service finishing the element; once it does, the queue drains.
        emit queue.currentProcess()->signalFinishedWork(true);
        QVERIFY(queue.isEmpty());
    }

    // The disconnect runs right after the command in progress, before what waits behind it.
    void requestDisconnectGoesFirst()
    {
        startSession();
        auto& queue = CommandQueue::instance();
        QStringList ran;
        queue.enqueueWithHandler(
            0x1001, [&](const ZData::TCommandHeader&) { ran << "first"; }, 0, false);
        queue.enqueueWithHandler(
            0x1002, [&](const ZData::TCommandHeader&) { ran << "second"; }, 0, false);
        LogCapture log;
        // The disconnect is requested while "first" is the head. The port stays open until that
        // head reports it has finished.
        device().requestDisconnect();
        QVERIFY(port().port().isOpen());
        emit queue.currentProcess()->signalFinishedWork(true);

        // "second" never ran: the disconnect went ahead of it, and closing the port emptied the
        // queue.
        QCOMPARE(ran, QStringList{"first"});
        QVERIFY(!port().port().isOpen());
        QVERIFY(queue.isEmpty());
        QVERIFY(log.contains(QtWarningMsg, "MDevice >> limit of resends is exceeded. Disconnecting.."));
    }

    // A lost port ends the session: the queue is cleared and nothing more is written.
    void nothingWrittenAfterALoss()
    {
        startSession();
        auto& queue = CommandQueue::instance();
        // No reply comes to CALIB_RANGE, so the manager sits waiting for it while DEVICE_ID waits
        // in the queue behind it.
        _emu->lock()->addFault(EmuFault::noReply().forCommand(CALIB_RANGE));
        queue.enqueueWithHandler(
            CALIB_RANGE, [](const ZData::TCommandHeader& header) { device().sendRequest(header.cmd, {}, 0); },
            0, false);
        queue.enqueueCommand(DEVICE_ID, false);
        // The log was emptied in startSession(), so a count of 1 means only CALIB_RANGE has been
        // written.
        QTRY_COMPARE_WITH_TIMEOUT(_emu->requestCount(), 1, WAIT_MS);
        QVERIFY(ZData::MDeviceMessage::instance().isWaitingForReply());
        const int before = _emu->requestCount();

        QSignalSpy lost_spy(&port(), &SerialPort::signalLost);
        QSignalSpy link_closed(&device(), &MDevice::signalLinkClosed);
        // Simulates the lost device the way the serial port reports it.
        port().slotErrorOccurred(QSerialPort::ResourceError);
        QCOMPARE(lost_spy.count(), 1);
        // The one notification of a closed link, whatever the transport.
        QCOMPARE(link_closed.count(), 1);
        QVERIFY(queue.isEmpty());
        // No reply can come on a closed port: its wait must not run out into a resend.
        QVERIFY(!ZData::MDeviceMessage::instance().isWaitingForReply());

        LogCapture log;
        // Direct sends after the loss must neither reach the emulator nor fail silently; each logs
        // the no-transport warning.
        device().sendRequest(DEVICE_ID, {}, 0);
        device().sendNoReply(cmdCode(EDeviceCommands::KEEP_ALIVE), {}, 0);
        TqsTest::wait(100);
        QCOMPARE(_emu->requestCount(), before);
        QVERIFY(log.contains(QtWarningMsg,
                             "MDevice >> no transport is open (serial closed and TCP not connected)"));
    }

    // A request no frame can carry ends its command with a warning; the next command runs.
    void refusedFrameFailsTheHead()
    {
        startSession();
        auto& queue = CommandQueue::instance();
        LogCapture log;
        queue.enqueueWithHandler(
            CALIB_RANGE,
            [](const ZData::TCommandHeader& header) {
                // One byte more than MAX_DATA_SIZE is a payload no frame can carry, so the request
                // is refused before anything is written.
                device().sendRequest(header.cmd, QByteArray(ZData::MDeviceMessage::MAX_DATA_SIZE + 1, 'x'),
                                     0);
            },
            0, false);
        queue.enqueueCommand(DEVICE_ID, false);
        // Only DEVICE_ID reaches the emulator: the refused CALIB_RANGE was dropped and the queue
        // moved on.
        QTRY_COMPARE_WITH_TIMEOUT(requestedCommands(), QList<quint16>{DEVICE_ID}, WAIT_MS);
        QTRY_VERIFY_WITH_TIMEOUT(queue.isEmpty(), WAIT_MS);
        QCOMPARE(log.count(QtWarningMsg, "MDevice >> request not sent, command dropped: "), 1);
        QVERIFY(port().port().isOpen());
    }

    // Disconnect behind a command that never ends closes the port once the grace has passed.
    void disconnectBehindAStuckHead()
    {
        startSession();
        auto& queue = CommandQueue::instance();
        queue.enqueueWithHandler(
            CALIB_RANGE, [](const ZData::TCommandHeader&) {}, 0, false);
        // A 50 ms grace keeps the wait short. It is set back to the default at the end because the
        // manager outlives this test.
        device().setDisconnectGrace(50);
        QSignalSpy closed(&device(), &MDevice::signalLinkClosed);
        // The head never finishes, so only the grace running out can close the link.
        device().requestDisconnect();
        QVERIFY(port().port().isOpen());
        QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, WAIT_MS);
        QVERIFY(!port().port().isOpen());
        QVERIFY(queue.isEmpty());
        device().setDisconnectGrace(MDevice::DISCONNECT_GRACE_MS);
    }

private:
    // Builds a fresh emulator for each call. A test calling this twice would replace the previous
    // emulator.
    void connectEmulator(const Setup& setup)
    {
        _emu = std::make_unique<InstrumentEmulator>(setup.type);
        {
            // The block releases the emulator's lock before the port opens, so it is not held
            // while the start-up talks to the emulator.
            auto engine = _emu->lock();
            engine->setStateBits(setup.state);
            engine->setFirmware(setup.firmware[0], setup.firmware[1], setup.firmware[2]);
            for (const EmuFault& fault : setup.faults)
                engine->addFault(fault);
        }
        const QString path = _emu->openPty();
        QVERIFY(!path.isEmpty());
        port().config().port_name = path;
        QVERIFY(port().open(true));
    }

    // A two-port instrument through its start-up, its log of requests emptied.
    void startSession()
    {
        // Leaves a finished two-port start-up with the sweep paused. Its requests are cleared so a
        // test sees only what it sends itself.
        QSignalSpy finished_spy(&device(), &MDevice::signalStartupFinished);
        connectEmulator(Setup{});
        QTRY_COMPARE_WITH_TIMEOUT(finished_spy.count(), 1, WAIT_MS);
        stopTwoPortSweep();
        _emu->lock()->clearRequests();
    }

    void stopTwoPortSweep() { QVERIFY(pauseTwoPortSweep(WAIT_MS)); }

    // The requests of the device manager; those of the two-port services after the start-up (calibration
    // reads, sweep) are left out.
    QList<quint16> requestedCommands() const
    {
        QList<quint16> commands;
        for (const EmuFrame& frame : _emu->requests()) {
            const quint16 cmd = frame.header.cmd;
            // These codes belong to the two-port services' own traffic after start-up and are
            // dropped, so the lists compare only the manager's requests.
            if ((cmd >= 0xFCA0 && cmd <= 0xFCA2) || cmd == 0xDA00)
                continue;
            commands << cmd;
        }
        return commands;
    }

    // Created in connectEmulator() and destroyed in cleanup(), so each test starts with an
    // emulator without faults or requests.
    std::unique_ptr<InstrumentEmulator> _emu;
    // Set once in initTestCase() and cleared after every test.
    RecordingBoxPresenter* _boxes = nullptr;
};

// Runs with QCoreApplication and no GUI. The event loop it starts is what lets the QTRY waits
// deliver timers and port signals.
QTEST_GUILESS_MAIN(TestMDevice)
#include "tst_mdevice.moc"
