// The firmware update against the instrument emulator (on a pseudo-terminal or behind its HTTP
// bridge) and the server stub: the image from the update script goes to the boot loader in 512-byte
// chunks.
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MConnection.h"
#include "core/managers/MDevice.h"
#include "core/managers/MServer.h"
#include "core/managers/dm/CommandQueue.h"
#include "core/managers/dm/EDeviceCommands.h"
#include "core/managers/dm/SerialPort.h"
#include "core/managers/dm/TcpLink.h"
#include "core/managers/dmi/MDeviceID.h"
#include "core/services/HX/SHXDataScan.h"

#include "support/DeviceLinkInit.h"
#include "support/EmuFrame.h"
#include "support/EventWait.h"
#include "support/InstrumentEmulator.h"
#include "support/LogCapture.h"
#include "support/PatternBytes.h"
#include "support/PortListStub.h"
#include "support/RecordingBoxPresenter.h"
#include "support/ServerStub.h"
#include "support/UpdateSession.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace TqsTest;
using namespace TqsTest::UpdateSession;
using ZData::cmdCode;
using ZData::EDeviceClasses;
using ZData::EDeviceCommands;
using ZData::MConnection;
using ZData::MDevice;
using ZData::MDeviceID;
using ZData::MServer;
using ZData::DM::CommandQueue;
using ZData::DM::CommandQueueElem;
using ZData::DM::SerialPort;
using ZData::DM::TcpLink;

Q_DECLARE_METATYPE(TqsTest::HttpAnswer)

namespace {

constexpr int WAIT_MS = 10000;
const quint16 INIT_UPDATE = cmdCode(EDeviceCommands::B_INIT_UPDATE);
const quint16 SEND_CHUNK = cmdCode(EDeviceCommands::B_SEND_MAINAPP_CHUNK);

CommandQueue& queue()
{
    return CommandQueue::instance();
}

// Arrival times at the instrument of the chunk requests, in milliseconds since it was made. Filled from
// the emulator's thread under its lock; read it under the same lock.
struct ChunkArrivals {
    ChunkArrivals() { clock.start(); }
    QElapsedTimer clock;
    QVector<qint64> at;
};

} // namespace

Q_DECLARE_METATYPE(TqsTest::UpdateSession::Link)

class TestFirmwareUpdate : public QObject {
    Q_OBJECT

    std::unique_ptr<InstrumentEmulator> _emu;
    UpdateSession::Fixture _session;
    QStringList _events; // the update's signals in order

private slots:
    void initTestCase()
    {
        RecordingBoxPresenter::install();
        // Without a profile the sweep has no scan channel; the sweep after a two-port start-up scans both.
        connect(&ZData::MDevice::instance(), &ZData::MDevice::signalStartupFinished, this, [] {
            ZData::HX::SHXDataScan::instance().setActiveScanChannel(ZData::HX::EHXScanChannels::BOTH);
        });
        QVERIFY(initDeviceLink(LinkPart::Configurator | LinkPart::Serial | LinkPart::Connection |
                               LinkPart::Device | LinkPart::Identification));
        QVERIFY(initServerTimings());

        connect(&device(), &MDevice::signalUpdateStarted, this, [this] { _events << "started"; });
        connect(&device(), &MDevice::signalStartedErasingFirmware, this, [this] { _events << "erasing"; });
        connect(&device(), &MDevice::signalFinishedErasingFirmware, this, [this] { _events << "erased"; });
        connect(&device(), &MDevice::signalUpdateProgress, this,
                [this](int progress) { _events << QString::number(progress); });
        connect(&device(), &MDevice::signalFirmwareBinaryMissing, this, [this] { _events << "missing"; });
    }

    void init()
    {
        QVERIFY(_session.begin(ServerStub::error(5)));
        _events.clear();
        // A port this program holds (connected or being identified) is busy; the scan passes it by.
        _session.ports().busy = &PortListStub::lockHeld;
    }

    void cleanup()
    {
        _session.end();
        device().setTcpChunkPause(MDevice::TCP_CHUNK_PAUSE_MS);
        _emu.reset();
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
    }

    // The boot loader receives the image byte for byte, the cache is emptied and the device is
    // disconnected. The start-up's version request is answered with an error while the image request
    // waits: that answer must not end the wait.
    void bootLoaderUpload()
    {
        _session.stub().enqueue(ServerStub::error(5).late(300), ServerRequest::ActualVersion);
        startSession(1, false);
        const QByteArray image = patternBytes(1025);
        _session.stub().enqueue(ServerStub::update(image).late(600), ServerRequest::Update);
        QSignalSpy closed(&port(), &SerialPort::signalClosed);

        queue().enqueueCommand(cmdCode(EDeviceCommands::START_SILENT_UPDATE), false);
        QVERIFY(closed.wait(WAIT_MS));

        QCOMPARE(_events, (QStringList{"started", "erasing", "erased", "33", "66", "100"}));
        {
            auto engine = _emu->lock();
            QCOMPARE(engine->uploadProblems(), QStringList());
            QVERIFY(engine->isUploadComplete());
            QCOMPARE(engine->uploadedImage(), image);
        }
        const QList<EmuFrame> frames = _emu->requests();
        QCOMPARE(commandsOf(frames), (QList<quint16>{INIT_UPDATE, SEND_CHUNK, SEND_CHUNK, SEND_CHUNK}));
        QCOMPARE(frames.first().header.arg, quint16(3));
        QCOMPARE(frames.first().data, QByteArray::fromHex("01040000"));
        QCOMPARE(frames.last().data.size(), 1);
        QVERIFY(MServer::instance().updateData().isEmpty());
        QVERIFY(queue().isEmpty());
        QVERIFY(!device().isUpdating());
    }

    // No image on the server, or an empty one: the page hears of it and nothing goes to the device.
    void missingBinary_data()
    {
        QTest::addColumn<HttpAnswer>("answer");
        QTest::newRow("no binary") << ServerStub::error(6);
        QTest::newRow("empty image") << ServerStub::ok("00");
        // One byte more than 65535 chunks of 512 bytes can carry.
        QTest::newRow("too large") << ServerStub::update(
            QByteArray(int(ZData::TFirmwareImage::MAX_SIZE) + 1, 'x'));
    }

    void missingBinary()
    {
        QFETCH(HttpAnswer, answer);
        startSession(1);
        _session.stub().enqueue(answer, ServerRequest::Update);
        queue().enqueueCommand(cmdCode(EDeviceCommands::START_SILENT_UPDATE), false);
        QTRY_VERIFY_WITH_TIMEOUT(_events.contains("missing"), WAIT_MS);
        QTRY_VERIFY_WITH_TIMEOUT(queue().isEmpty(), WAIT_MS);
        TqsTest::wait(50);
        QCOMPARE(_events, (QStringList{"started", "missing"}));
        QVERIFY(!commandsOf(_emu->requests()).contains(INIT_UPDATE));
        QVERIFY(port().port().isOpen());
    }

    // A chunk whose resends run out ends the update: nothing after it is sent, and the update is
    // never reported as complete.
    void chunkKeepsFailing_data()
    {
        QTest::addColumn<int>("failing_chunk");
        QTest::addColumn<QStringList>("progress");
        QTest::newRow("first chunk") << 0 << QStringList{"33"};
        QTest::newRow("last chunk") << 2 << QStringList{"33", "66"};
    }

    void chunkKeepsFailing()
    {
        QFETCH(int, failing_chunk);
        QFETCH(QStringList, progress);
        startSession(1);
        {
            auto engine = _emu->lock();
            EmuEngine* emulated = &*engine;
            engine->setObserver([emulated, failing_chunk](const EmuFrame& frame) {
                if (frame.header.cmd == SEND_CHUNK && frame.header.arg == failing_chunk)
                    emulated->addFault(EmuFault::badCrc().forCommand(SEND_CHUNK));
            });
        }
        _session.stub().enqueue(ServerStub::update(patternBytes(1025)), ServerRequest::Update);
        QSignalSpy closed(&port(), &SerialPort::signalClosed);
        queue().enqueueCommand(cmdCode(EDeviceCommands::START_SILENT_UPDATE), false);
        QVERIFY(closed.wait(WAIT_MS));

        QCOMPARE(_events, QStringList({"started", "erasing", "erased"}) + progress);
        int last_chunk = -1;
        for (const EmuFrame& frame : _emu->requests())
            if (frame.header.cmd == SEND_CHUNK)
                last_chunk = qMax(last_chunk, int(frame.header.arg));
        QCOMPARE(last_chunk, failing_chunk);
        QVERIFY(!device().isUpdating());
        QVERIFY(queue().isEmpty());
    }

    // The device page's road for an instrument in its main application: reboot into the boot loader;
    // the port vanishes as the instrument restarts, the connection manager finds the instrument again
    // and reopens it, and that start-up starts the update itself.
    void silentUpdateAfterReboot()
    {
        startSession(0);
        QCOMPARE(device().deviceInfo().state, ZData::EDeviceStates::MAINAPP);
        _session.ports().ports = {PortListStub::instrumentPort(port().config().port_name)};
        _emu->lock()->setRebootDelayMs(200);
        const QByteArray image = patternBytes(700);
        _session.stub().enqueue(ServerStub::update(image), ServerRequest::Update);

        ZData::TDeviceInfo info = device().deviceInfo();
        info.silent_update = true;
        device().setDeviceInfo(info);
        auto acknowledged =
            connect(&device(), &MDevice::signalExternalProcessDeviceReply, this,
                    [](CommandQueueElem* element, const ZData::TDeviceReply& reply) {
                        if (element && reply.header.cmd == cmdCode(EDeviceCommands::A_REBOOT_TO_UPDATE_MODE))
                            emit element->signalFinishedWork(true);
                    });
        queue().enqueueWithHandler(
            cmdCode(EDeviceCommands::A_REBOOT_TO_UPDATE_MODE),
            [](const ZData::TCommandHeader& header) { device().sendHeaderRequest(header); }, 0, false);
        QTRY_VERIFY_WITH_TIMEOUT(queue().isEmpty(), WAIT_MS);
        disconnect(acknowledged);

        LogCapture log;
        QSignalSpy reconnecting(&connection(), &MConnection::signalReconnecting);
        QSignalSpy opened(&port(), &SerialPort::signalOpened);
        port().slotErrorOccurred(QSerialPort::ResourceError);
        QCOMPARE(reconnecting.count(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(_events.contains("100"), WAIT_MS);
        QTRY_VERIFY_WITH_TIMEOUT(!port().port().isOpen(), WAIT_MS);

        QVERIFY(log.contains(QtInfoMsg, "MConnection >> init auto-reconnect for device: 1-2-3"));
        QCOMPARE(opened.count(), 1);
        QVERIFY(log.contains(QtInfoMsg, "MDevice >> Starting silent update process..."));
        QCOMPARE(_events, (QStringList{"started", "erasing", "erased", "50", "100"}));
        QCOMPARE(_emu->lock()->uploadedImage(), image);
        QVERIFY(!device().deviceInfo().silent_update);
        QVERIFY(!connection().isWaiting());
        // The upload switched both off; bringing them back is the device page's part.
        QVERIFY(!connection().isAutoReconnectEnabled());
        QVERIFY(!scanner().isScanning());
    }

    // While the image is written neither a reconnection nor the scan reaches for the instrument. The
    // device manager does not switch them back on at the end, whatever its outcome: the device page does.
    void reconnectionAndScanOffDuringUpload_data()
    {
        QTest::addColumn<bool>("lose_port");
        QTest::addColumn<QStringList>("ending");
        QTest::newRow("upload completes") << false << QStringList{"33", "66", "100"};
        QTest::newRow("port lost after the first chunk") << true << QStringList{"33"};
    }

    void reconnectionAndScanOffDuringUpload()
    {
        QFETCH(bool, lose_port);
        QFETCH(QStringList, ending);
        startSession(1);
        _session.ports().ports = {PortListStub::instrumentPort(port().config().port_name)};
        scanner().startScan();
        _session.stub().enqueue(ServerStub::update(patternBytes(1025)), ServerRequest::Update);
        QSignalSpy closed(&port(), &SerialPort::signalClosed);
        LogCapture log;
        bool off_when_erased = false;
        auto erased = connect(&device(), &MDevice::signalFinishedErasingFirmware, this, [&off_when_erased] {
            off_when_erased = !connection().isAutoReconnectEnabled() && !scanner().isScanning() &&
                              !scanner().isScanTimerActive();
        });
        // The instrument vanishes once the first chunk is on its way, outside the device manager's call.
        auto lost = connect(&device(), &MDevice::signalUpdateProgress, this, [lose_port](int progress) {
            if (lose_port && progress == 33)
                QTimer::singleShot(0, &port(), [] { port().slotErrorOccurred(QSerialPort::ResourceError); });
        });

        bool off_until_the_end = true;
        auto ended =
            connect(&device(), &MDevice::signalUpdateProgress, this, [&off_until_the_end](int progress) {
                if (progress < 100 && (connection().isAutoReconnectEnabled() || scanner().isScanning()))
                    off_until_the_end = false;
            });

        queue().enqueueCommand(cmdCode(EDeviceCommands::START_SILENT_UPDATE), false);
        QVERIFY(closed.wait(WAIT_MS));
        disconnect(erased);
        disconnect(lost);
        disconnect(ended);

        QCOMPARE(_events, QStringList({"started", "erasing", "erased"}) + ending);
        QVERIFY(off_when_erased);
        QVERIFY(off_until_the_end);
        QVERIFY(log.contains(QtInfoMsg, "MDevice >> stopping device ID scanning during update..."));
        QVERIFY(!log.contains(QtInfoMsg, "MDevice >> resuming device ID scanning after update..."));
        QVERIFY(!connection().isAutoReconnectEnabled());
        QVERIFY(!scanner().isScanning());
        QVERIFY(!scanner().isScanTimerActive());
        QVERIFY(!port().port().isOpen());
    }

    // Over the TCP link each chunk's acknowledgement is followed by the pause before the next chunk
    // goes out; over the serial port the next one follows at once.
    void chunkPause_data()
    {
        QTest::addColumn<Link>("transport");
        QTest::addColumn<int>("pause_ms");
        QTest::addColumn<bool>("paused");
        QTest::newRow("TCP") << Link::Tcp << 150 << true;
        QTest::newRow("serial") << Link::Serial << 1000 << false;
    }

    void chunkPause()
    {
        QFETCH(Link, transport);
        QFETCH(int, pause_ms);
        QFETCH(bool, paused);
        device().setTcpChunkPause(pause_ms);
        startSession(1, true, transport);
        const QByteArray image = patternBytes(1025);
        _session.stub().enqueue(ServerStub::update(image), ServerRequest::Update);
        auto arrivals = std::make_shared<ChunkArrivals>();
        _emu->lock()->setObserver([arrivals](const EmuFrame& frame) {
            if (frame.header.cmd == SEND_CHUNK)
                arrivals->at << arrivals->clock.elapsed();
        });

        queue().enqueueCommand(cmdCode(EDeviceCommands::START_SILENT_UPDATE), false);
        QTRY_VERIFY_WITH_TIMEOUT(_events.contains("100"), WAIT_MS);
        QTRY_VERIFY_WITH_TIMEOUT(!link().isOpen() && !port().port().isOpen(), WAIT_MS);

        QCOMPARE(_events, (QStringList{"started", "erasing", "erased", "33", "66", "100"}));
        QVector<qint64> at;
        {
            auto engine = _emu->lock();
            at = arrivals->at;
            QCOMPARE(engine->uploadedImage(), image);
        }
        QCOMPARE(at.size(), 3);
        for (int i = 1; i < at.size(); ++i) {
            const qint64 gap = at[i] - at[i - 1];
            const QByteArray gap_text =
                QByteArray::number(gap) + " ms after chunk " + QByteArray::number(i - 1);
            if (paused)
                QVERIFY2(gap >= pause_ms, gap_text);
            else
                QVERIFY2(gap < pause_ms, gap_text);
        }
    }

private:
    // The instrument connected and through its start-up, by default with the server's answers to the
    // start-up's requests handled; the request log emptied.
    void startSession(quint8 state, bool wait_for_server = true, Link transport = Link::Serial)
    {
        QSignalSpy replies(&MServer::instance(), &MServer::signalGotReply);
        _emu = std::make_unique<InstrumentEmulator>(100);
        {
            auto engine = _emu->lock();
            engine->setStateBits(state);
            engine->setFirmware(1, 2, 3);
        }
        QSignalSpy finished(&device(), &MDevice::signalStartupFinished);
        if (transport == Link::Tcp) {
            QVERIFY(_emu->startHttp());
            link().open(_emu->httpAddress());
            QTRY_VERIFY_WITH_TIMEOUT(link().isOpen(), WAIT_MS);
        } else {
            const QString path = _emu->openPty();
            QVERIFY(!path.isEmpty());
            port().config().port_name = path;
            QVERIFY(port().open(true));
        }
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, WAIT_MS);
        if (state == 0)
            stopTwoPortSweep();
        QTRY_VERIFY_WITH_TIMEOUT(queue().isEmpty(), WAIT_MS);
        if (wait_for_server)
            QTRY_COMPARE_WITH_TIMEOUT(replies.count(), state == 0 ? 3 : 1, WAIT_MS);
        _emu->lock()->clearRequests();
        _events.clear();
    }

    void stopTwoPortSweep() { QVERIFY(pauseTwoPortSweep(WAIT_MS)); }

    static QList<quint16> commandsOf(const QList<EmuFrame>& frames)
    {
        QList<quint16> commands;
        for (const EmuFrame& frame : frames)
            commands << frame.header.cmd;
        return commands;
    }
};

QTEST_GUILESS_MAIN(TestFirmwareUpdate)
#include "tst_firmwareupdate.moc"
