// The connection manager against the instrument emulator on a pseudo-terminal: keep-alive while the
// queue is idle, and the reconnection that waits for the same instrument to be identified again.
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MConnection.h"
#include "core/managers/MDevice.h"
#include "core/managers/dm/CommandQueue.h"
#include "core/managers/dm/SerialPort.h"
#include "core/managers/dmi/MDeviceID.h"
#include "core/services/HX/SHXDataScan.h"

#include "support/DeviceLinkInit.h"
#include "support/EmuCommands.h"
#include "support/InstrumentEmulator.h"
#include "support/LogCapture.h"
#include "support/PortListStub.h"
#include "support/RecordingBoxPresenter.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace TqsTest;
using ZData::EDeviceClasses;
using ZData::MConnection;
using ZData::MDevice;
using ZData::MDeviceID;
using ZData::DM::CommandQueue;
using ZData::DM::SerialPort;

namespace {

constexpr int KEEP_ALIVE_MS = 40;
constexpr int RECONNECT_MS = 800;
constexpr int WAIT_MS = 5000;

MConnection& connection()
{
    return MConnection::instance();
}

SerialPort& port()
{
    return SerialPort::instance();
}

int keepAlives(const InstrumentEmulator& emu)
{
    int count = 0;
    for (const EmuFrame& frame : emu.requests())
        count += frame.header.cmd == EmuCmd::KEEP_ALIVE ? 1 : 0;
    return count;
}

} // namespace

class TestMConnection : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        _boxes = RecordingBoxPresenter::install();
        // Without a profile the sweep has no scan channel; the sweep after a two-port start-up scans both.
        connect(&ZData::MDevice::instance(), &ZData::MDevice::signalStartupFinished, this, [] {
            ZData::HX::SHXDataScan::instance().setActiveScanChannel(ZData::HX::EHXScanChannels::BOTH);
        });
        QVERIFY(initDeviceLink(LinkPart::Configurator | LinkPart::Serial | LinkPart::Connection |
                               LinkPart::Device | LinkPart::Identification));
        connection().setKeepAliveInterval(KEEP_ALIVE_MS);
        connection().setReconnectTimeout(RECONNECT_MS);
        MDeviceID::instance().setScanInterval(100);
        MDeviceID::instance().setReplyTimeout(300);
    }

    void init()
    {
        _ports = PortListStub::install();
        _emu = std::make_unique<InstrumentEmulator>();
        _path = _emu->openPty();
        QVERIFY(!_path.isEmpty());
        _ports->ports = {PortListStub::instrumentPort(_path)};
        // A port this program holds (connected or being identified) is busy; the scan passes it by.
        _ports->busy = &PortListStub::lockHeld;
        port().config().port_name = _path;
        connection().setAutoReconnect(true);
    }

    void cleanup()
    {
        port().close(true);
        connection().stopReconnect();
        connection().setAutoReconnect(true);
        MDeviceID::instance().stopScan();
        PortListStub::reset();
        _emu.reset();
        _boxes->clear();
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
    }

    // An instrument whose type has no class runs under DEFAULT: no keep-alive however long it idles.
    void noKeepAliveUnderDefault()
    {
        _emu->lock()->setTypeCode(102);
        connectInstrument();
        QCOMPARE(ZCore::AppConfigurator::instance().activeDeviceClass(), EDeviceClasses::DEFAULT);
        QVERIFY(connection().isKeepAliveActive());
        QTest::qWait(KEEP_ALIVE_MS * 8);
        QCOMPARE(keepAlives(*_emu), 0);
    }

    // Paced while the queue is idle; a pushed command stops it until the queue is empty again.
    void keepAlivePacedWhileIdle()
    {
        connectInstrument();
        QCOMPARE(ZCore::AppConfigurator::instance().activeDeviceClass(), EDeviceClasses::VNA_HX);
        QElapsedTimer clock;
        clock.start();
        QTRY_VERIFY_WITH_TIMEOUT(keepAlives(*_emu) >= 4, WAIT_MS);
        QVERIFY2(clock.elapsed() >= KEEP_ALIVE_MS * 3, qPrintable(QString::number(clock.elapsed())));
        const QList<EmuFrame> requests = _emu->requests();
        QCOMPARE(requests.last().header.cmd, EmuCmd::KEEP_ALIVE);
        QCOMPARE(requests.last().data.size(), 0);
        QCOMPARE(requests.last().header.arg, quint16(0));

        // A command that never finishes keeps the queue busy.
        CommandQueue::instance().enqueueWithHandler(
            0x7777, [](const ZData::TCommandHeader&) {}, 0, false);
        QVERIFY(!connection().isKeepAliveActive());
        QTest::qWait(KEEP_ALIVE_MS);
        const int before = keepAlives(*_emu);
        QTest::qWait(KEEP_ALIVE_MS * 5);
        QCOMPARE(keepAlives(*_emu), before);

        CommandQueue::instance().clear();
        QVERIFY(connection().isKeepAliveActive());
        QTRY_VERIFY_WITH_TIMEOUT(keepAlives(*_emu) > before, WAIT_MS);
    }

    void keepAliveStopsWhenThePortCloses()
    {
        connectInstrument();
        QVERIFY(connection().isKeepAliveActive());
        port().close(true);
        QVERIFY(!connection().isKeepAliveActive());
    }

    // At "opened" the previous instrument is remembered; the new one once its start-up has finished.
    void remembersTheConnectedInstrument()
    {
        connectInstrument();
        QCOMPARE(connection().rememberedDeviceId(), QStringLiteral("1-2-3"));
        _emu->lock()->setIdWords(4, 5, 6);
        QString remembered_at_opened;
        QMetaObject::Connection probe = connect(&port(), &SerialPort::signalOpened, this, [&] {
            remembered_at_opened = connection().rememberedDeviceId();
        });
        connectInstrument();
        disconnect(probe);
        QCOMPARE(remembered_at_opened, QStringLiteral("1-2-3"));
        QCOMPARE(connection().rememberedDeviceId(), QStringLiteral("4-5-6"));
    }

    // The same instrument shows up again: its port is reopened and a new session starts.
    void reconnectsToTheSameInstrument()
    {
        connectInstrument();
        QSignalSpy reconnecting(&connection(), &MConnection::signalReconnecting);
        QSignalSpy startups(&MDevice::instance(), &MDevice::signalStartupFinished);
        _emu->lock()->clearRequests();
        LogCapture log;

        port().slotErrorOccurred(QSerialPort::ResourceError);
        QVERIFY(!port().port().isOpen());
        QCOMPARE(reconnecting.count(), 1);
        QVERIFY(connection().isWaiting());
        QVERIFY(log.contains(QtInfoMsg, "MConnection >> init auto-reconnect for device: 1-2-3"));

        QTRY_COMPARE_WITH_TIMEOUT(startups.count(), 1, WAIT_MS);
        QVERIFY(port().port().isOpen());
        QVERIFY(!connection().isWaiting());
        QVERIFY(connection().isAutoReconnectEnabled());
        QCOMPARE(connection().rememberedDeviceId(), QStringLiteral("1-2-3"));
        // The session asked for the identity again after the identification's own two requests.
        int ids = 0;
        for (const EmuFrame& frame : _emu->requests())
            ids += frame.header.cmd == EmuCmd::GET_DEVICE_ID ? 1 : 0;
        QVERIFY(ids >= 2);
        QCOMPARE(_boxes->count(), 0);
    }

    // Another instrument is ignored; the time-out gives up with one warning and the failure signal.
    void otherInstrumentIgnoredThenGivesUp()
    {
        connectInstrument();
        _emu->lock()->setIdWords(9, 9, 9);
        QSignalSpy failed(&connection(), &MConnection::signalFailedToReconnect);
        QSignalSpy found(&MDeviceID::instance(), &MDeviceID::signalIdentifiedDevice);
        QElapsedTimer clock;
        clock.start();

        port().slotErrorOccurred(QSerialPort::ResourceError);
        QTRY_VERIFY_WITH_TIMEOUT(found.count() >= 1, WAIT_MS);
        QCOMPARE(found.first().first().value<ZData::DMI::IDDeviceInfo>().device_id, QStringLiteral("9-9-9"));
        QVERIFY(!port().port().isOpen());

        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, WAIT_MS);
        // A coarse timer may fire up to 5 % early.
        QVERIFY(clock.elapsed() >= RECONNECT_MS * 9 / 10);
        QVERIFY(!port().port().isOpen());
        QVERIFY(!connection().isWaiting());
        QVERIFY(!connection().isAutoReconnectEnabled());
        QVERIFY(connection().rememberedDeviceId().isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(_boxes->count(), 1, 2000);
        QCOMPARE(_boxes->last().text, qtTrId("wb_err_autoreconnect_failed"));
        QCOMPARE(_boxes->last().title, qtTrId("wb_err_warning_title"));

        // Given up: one period gives one warning, and a further loss starts nothing.
        QSignalSpy reconnecting(&connection(), &MConnection::signalReconnecting);
        QTest::qWait(RECONNECT_MS + 200);
        port().slotErrorOccurred(QSerialPort::ResourceError);
        QCOMPARE(reconnecting.count(), 0);
        QCOMPARE(failed.count(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(_boxes->count(), 1, 2000);
    }

    // With keep waiting, every time-out logs one line, rescans and waits on.
    void keepWaitingRepeats()
    {
        QSignalSpy failed(&connection(), &MConnection::signalFailedToReconnect);
        QSignalSpy reconnecting(&connection(), &MConnection::signalReconnecting);
        LogCapture log;
        connection().initReconnect(QStringLiteral("7-7-7"), true);
        QCOMPARE(reconnecting.count(), 1);
        QVERIFY(MDeviceID::instance().isScanning());
        const QString line = QStringLiteral(
            "MConnection >> auto-reconnect attempt timed out; continuing to wait for device: 7-7-7");
        QTRY_VERIFY_WITH_TIMEOUT(log.count(QtWarningMsg, line) >= 2, WAIT_MS);
        QVERIFY(connection().isWaiting());
        QCOMPARE(connection().rememberedDeviceId(), QStringLiteral("7-7-7"));
        QCOMPARE(failed.count(), 0);
        QCOMPARE(_boxes->count(), 0);

        // The instrument comes back with that id: the port opens and the waiting ends.
        _emu->lock()->setIdWords(7, 7, 7);
        QTRY_VERIFY_WITH_TIMEOUT(port().port().isOpen(), WAIT_MS);
        QTRY_VERIFY_WITH_TIMEOUT(!connection().isWaiting(), WAIT_MS);
        QVERIFY(!connection().keepWaiting());
    }

    void reconnectionNotStarted_data()
    {
        QTest::addColumn<QString>("device_id");
        QTest::addColumn<bool>("auto_reconnect");
        QTest::addColumn<QString>("box");
        QTest::newRow("nothing remembered") << "" << true << "wb_err_autoreconnect_cannot_init";
        QTest::newRow("auto-reconnect off") << "1-2-3" << false << "";
    }

    // A lost port with nothing to wait for, or with auto-reconnect off.
    void reconnectionNotStarted()
    {
        QFETCH(QString, device_id);
        QFETCH(bool, auto_reconnect);
        QFETCH(QString, box);
        QSignalSpy reconnecting(&connection(), &MConnection::signalReconnecting);
        connection().setAutoReconnectEnabled(auto_reconnect);
        LogCapture log;
        connection().initReconnect(device_id, false);
        if (device_id.isEmpty()) {
            QVERIFY(
                log.contains(QtWarningMsg, "MConnection >> tried to init reconnect using empty device id"));
            port().slotErrorOccurred(QSerialPort::ResourceError);
        } else {
            // Stored all the same.
            QCOMPARE(connection().rememberedDeviceId(), device_id);
        }
        QCOMPARE(reconnecting.count(), 0);
        QVERIFY(!connection().isWaiting());
        QTRY_COMPARE_WITH_TIMEOUT(_boxes->count(), box.isEmpty() ? 0 : 1, 2000);
        if (!box.isEmpty())
            QCOMPARE(_boxes->last().text, qtTrId(qPrintable(box)));
    }

    // The busy port the user chose is waited for as an instrument lost.
    void busyPortIsWaitedFor()
    {
        _ports->busy = [](const QString&) { return true; };
        QSignalSpy reconnecting(&connection(), &MConnection::signalReconnecting);
        port().openWhenFree(QStringLiteral("1-2-3"));
        QVERIFY(!port().port().isOpen());
        QCOMPARE(reconnecting.count(), 1);
        QCOMPARE(connection().rememberedDeviceId(), QStringLiteral("1-2-3"));
        QVERIFY(!connection().keepWaiting());
        QVERIFY(connection().isWaiting());
    }

private:
    // Opens the port and waits for the device manager's start-up to finish.
    void connectInstrument()
    {
        QSignalSpy startups(&MDevice::instance(), &MDevice::signalStartupFinished);
        QVERIFY(port().open(true));
        QTRY_COMPARE_WITH_TIMEOUT(startups.count(), 1, WAIT_MS);
        stopTwoPortSweep();
        QTRY_VERIFY_WITH_TIMEOUT(CommandQueue::instance().isEmpty(), WAIT_MS);
    }

    void stopTwoPortSweep() { QVERIFY(pauseTwoPortSweep(WAIT_MS)); }

    RecordingBoxPresenter* _boxes = nullptr;
    PortListStub* _ports = nullptr;
    std::unique_ptr<InstrumentEmulator> _emu;
    QString _path;
};

QTEST_GUILESS_MAIN(TestMConnection)
#include "tst_mconnection.moc"
