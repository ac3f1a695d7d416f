// The firmware update against the instrument emulator on a pseudo-terminal and the server stub: the
// image from the update script goes to the boot loader in 512-byte chunks.
#include "core/configurator/AppConfigurator.h"
#include "core/configurator/ServicesRepo.h"
#include "core/managers/MDevice.h"
#include "core/managers/MDeviceMessage.h"
#include "core/managers/MServer.h"
#include "core/managers/dm/CommandQueue.h"
#include "core/managers/dm/EDeviceCommands.h"
#include "core/managers/dm/SerialPort.h"
#include "core/services/HX/SHXDataScan.h"

#include "support/EmuFrame.h"
#include "support/InstrumentEmulator.h"
#include "support/LogCapture.h"
#include "support/PatternBytes.h"
#include "support/RecordingBoxPresenter.h"
#include "support/ServerStub.h"

#include <QSignalSpy>
#include <QtTest>
#include <memory>

using namespace TqsTest;
using ZData::cmdCode;
using ZData::EDeviceClasses;
using ZData::EDeviceCommands;
using ZData::MDevice;
using ZData::MServer;
using ZData::DM::CommandQueue;
using ZData::DM::CommandQueueElem;
using ZData::DM::SerialPort;

Q_DECLARE_METATYPE(TqsTest::HttpAnswer)

namespace {

constexpr int WAIT_MS = 10000;
const quint16 INIT_UPDATE = cmdCode(EDeviceCommands::B_INIT_UPDATE);
const quint16 SEND_CHUNK = cmdCode(EDeviceCommands::B_SEND_MAINAPP_CHUNK);

MDevice& device()
{
    return MDevice::instance();
}

SerialPort& port()
{
    return SerialPort::instance();
}

CommandQueue& queue()
{
    return CommandQueue::instance();
}

} // namespace

class TestFirmwareUpdate : public QObject {
    Q_OBJECT

    std::unique_ptr<InstrumentEmulator> _emu;
    std::unique_ptr<ServerStub> _stub;
    QStringList _events; // the update's signals in order

private slots:
    void initTestCase()
    {
        RecordingBoxPresenter::install();
        // Without a profile the sweep has no scan channel; the sweep after a two-port start-up scans both.
        connect(&ZData::MDevice::instance(), &ZData::MDevice::signalStartupFinished, this, [] {
            ZData::HX::SHXDataScan::instance().setActiveScanChannel(ZData::HX::EHXScanChannels::BOTH);
        });
        ServicesRepo::init();
        QVERIFY(ZCore::AppConfigurator::instance().init());
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        QVERIFY(queue().init());
        QVERIFY(ZData::MDeviceMessage::instance().init());
        QVERIFY(port().init());
        QVERIFY(device().init());
        port().setOpenedDelay(10);
        device().setSilentUpdateDelay(10);
        MServer::instance().setForceHttp(true);
        QVERIFY(MServer::instance().init());
        MServer::instance().setRetryIntervalMs(100);

        connect(&device(), &MDevice::signalUpdateStarted, this, [this] { _events << "started"; });
        connect(&device(), &MDevice::signalStartedErasingFirmware, this, [this] { _events << "erasing"; });
        connect(&device(), &MDevice::signalFinishedErasingFirmware, this, [this] { _events << "erased"; });
        connect(&device(), &MDevice::signalUpdateProgress, this,
                [this](int progress) { _events << QString::number(progress); });
        connect(&device(), &MDevice::signalUpdateFailed, this, [this] { _events << "failed"; });
        connect(&device(), &MDevice::signalFirmwareBinaryMissing, this, [this] { _events << "missing"; });
    }

    void init()
    {
        _stub = std::make_unique<ServerStub>();
        QVERIFY(_stub->listen());
        QVERIFY(MServer::instance().setServerHost(QStringLiteral("127.0.0.1:%1").arg(_stub->port())));
        _stub->setDefaultAnswer(ServerStub::error(5));
        _events.clear();
    }

    void cleanup()
    {
        port().close(true);
        _emu.reset();
        _stub.reset();
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
    }

    // The boot loader receives the image byte for byte, the cache is emptied and the device is
    // disconnected. The start-up's version request is answered with an error while the image request
    // waits: that answer must not end the wait.
    void bootLoaderUpload()
    {
        _stub->enqueue(ServerStub::error(5).late(300), ServerRequest::ActualVersion);
        startSession(1, false);
        const QByteArray image = patternBytes(1025);
        _stub->enqueue(ServerStub::update(image).late(600), ServerRequest::Update);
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
        _stub->enqueue(answer, ServerRequest::Update);
        queue().enqueueCommand(cmdCode(EDeviceCommands::START_SILENT_UPDATE), false);
        QTRY_VERIFY_WITH_TIMEOUT(_events.contains("missing"), WAIT_MS);
        QTRY_VERIFY_WITH_TIMEOUT(queue().isEmpty(), WAIT_MS);
        QTest::qWait(50);
        QCOMPARE(_events, (QStringList{"started", "missing"}));
        QVERIFY(!commandsOf(_emu->requests()).contains(INIT_UPDATE));
        QVERIFY(port().port().isOpen());
    }

    // A chunk whose resends run out ends the update: nothing after it is sent, and the update is
    // reported as failed, never as complete.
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
        _stub->enqueue(ServerStub::update(patternBytes(1025)), ServerRequest::Update);
        QSignalSpy closed(&port(), &SerialPort::signalClosed);
        queue().enqueueCommand(cmdCode(EDeviceCommands::START_SILENT_UPDATE), false);
        QVERIFY(closed.wait(WAIT_MS));

        QCOMPARE(_events, QStringList({"started", "erasing", "erased"}) + progress + QStringList{"failed"});
        int last_chunk = -1;
        for (const EmuFrame& frame : _emu->requests())
            if (frame.header.cmd == SEND_CHUNK)
                last_chunk = qMax(last_chunk, int(frame.header.arg));
        QCOMPARE(last_chunk, failing_chunk);
        QVERIFY(!device().isUpdating());
        QVERIFY(queue().isEmpty());
    }

    // The device page's road for an instrument in its main application: reboot into the boot loader,
    // the next start-up (the port reopened, as the connection manager does) starts the update itself.
    void silentUpdateAfterReboot()
    {
        startSession(0);
        QCOMPARE(device().deviceInfo().state, ZData::EDeviceStates::MAINAPP);
        _emu->lock()->setRebootDelayMs(200);
        const QByteArray image = patternBytes(700);
        _stub->enqueue(ServerStub::update(image), ServerRequest::Update);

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

        port().close(true);
        QTest::qWait(300);
        LogCapture log;
        QSignalSpy closed(&port(), &SerialPort::signalClosed);
        QVERIFY(port().open(true));
        QVERIFY(closed.wait(WAIT_MS));

        QVERIFY(log.contains(QtInfoMsg, "MDevice >> Starting silent update process..."));
        QCOMPARE(_events, (QStringList{"started", "erasing", "erased", "50", "100"}));
        QCOMPARE(_emu->lock()->uploadedImage(), image);
        QVERIFY(!device().deviceInfo().silent_update);
    }

private:
    // The instrument connected and through its start-up, by default with the server's answers to the
    // start-up's requests handled; the request log emptied.
    void startSession(quint8 state, bool wait_for_server = true)
    {
        QSignalSpy replies(&MServer::instance(), &MServer::signalGotReply);
        _emu = std::make_unique<InstrumentEmulator>(100);
        {
            auto engine = _emu->lock();
            engine->setStateBits(state);
            engine->setFirmware(1, 2, 3);
        }
        const QString path = _emu->openPty();
        QVERIFY(!path.isEmpty());
        QSignalSpy finished(&device(), &MDevice::signalStartupFinished);
        port().config().port_name = path;
        QVERIFY(port().open(true));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, WAIT_MS);
        if (state == 0)
            stopTwoPortSweep();
        QTRY_VERIFY_WITH_TIMEOUT(queue().isEmpty(), WAIT_MS);
        if (wait_for_server)
            QTRY_COMPARE_WITH_TIMEOUT(replies.count(), state == 0 ? 3 : 1, WAIT_MS);
        _emu->lock()->clearRequests();
        _events.clear();
    }

    // After the start-up of a two-port instrument its calibration service reads the factory calibration
    // and the sweep starts; these tests want the link idle, so the sweep is paused once it runs.
    void stopTwoPortSweep()
    {
        if (ZCore::AppConfigurator::instance().activeDeviceClass() != EDeviceClasses::VNA_HX)
            return;
        ZData::HX::SHXDataScan& scan = ZData::HX::SHXDataScan::instance();
        QTRY_VERIFY_WITH_TIMEOUT(!scan.isPaused(), WAIT_MS);
        scan.setUserScanPause(true);
        QTRY_VERIFY_WITH_TIMEOUT(queue().isEmpty(), WAIT_MS);
    }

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
