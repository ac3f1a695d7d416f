/*
 * Drives the SerialPort singleton against an emulated instrument on a pseudo-terminal and records
 * its announcements (opening, opened, closing, closed, lost) in emission order. init gives every
 * test a fresh emulator and points the port's config at its pty path. cleanup closes the port
 * before destroying the emulator, so the vanishing pty cannot raise a loss into the next test. The
 * tests cover the order of announcements when opening, reopening and closing, the delayed opened
 * signal and its cancellation, which serial errors count as a loss, forwarding of received bytes
 * to MDeviceMessage, and openWhenFree's use of the port list.
 */
#include "core/managers/MConnection.h"
#include "core/managers/MDeviceMessage.h"
#include "core/managers/dm/SerialPort.h"
#include "core/managers/dm/TCommandHeader.h"
#include "core/managers/dmi/MDeviceID.h"

#include "support/EventWait.h"
#include "support/InstrumentEmulator.h"
#include "support/LogCapture.h"
#include "support/PortListStub.h"

#include <QSignalSpy>
#include <QTest>

using TqsTest::InstrumentEmulator;
using ZData::DM::SerialPort;

// Needed so QTest can store the enum in a data column for errors_data.
Q_DECLARE_METATYPE(QSerialPort::SerialPortError)

namespace {

// Delay between opening and the opened announcement. Tests wait for two or three times this to
// show that an opened signal never comes.
constexpr int OPENED_DELAY_MS = 40;
constexpr int WAIT_MS = 3000;

SerialPort& port()
{
    return SerialPort::instance();
}

// Every announcement of the port, in order.
class Announcements : public QObject {
public:
    // The port is a singleton, so these connections end only when this object is destroyed. Each
    // test scopes its own instance to record just its own calls.
    Announcements()
    {
        connect(&port(), &SerialPort::signalOpening, this, [this] { names << "opening"; });
        connect(&port(), &SerialPort::signalOpened, this, [this] { names << "opened"; });
        connect(&port(), &SerialPort::signalClosing, this, [this] { names << "closing"; });
        connect(&port(), &SerialPort::signalClosed, this, [this] { names << "closed"; });
        connect(&port(), &SerialPort::signalLost, this, [this] { names << "lost"; });
    }
    QStringList names;
};

} // namespace

class TestSerialPort : public QObject {
    Q_OBJECT

private slots:
    // MDeviceMessage is initialised before the port, since bytes read by the port are passed on to
    // it (see receivedBytesReachTheMessageManager).
    void initTestCase()
    {
        QVERIFY(ZData::MDeviceMessage::instance().init());
        QVERIFY(port().init());
        port().setOpenedDelay(OPENED_DELAY_MS);
    }

    void init()
    {
        // A new emulator per test means a pty path the port has never opened, so no test inherits
        // another's line.
        _emu = std::make_unique<InstrumentEmulator>();
        const QString path = _emu->openPty();
        QVERIFY(!path.isEmpty());
        port().config().port_name = path;
    }

    void cleanup()
    {
        // Stops the reconnect and the device-id scan that openWhenFree may start. The emulator is
        // reset only after the port is closed, because a pty that goes away under an open port is
        // announced as a loss (see peerGoneIsOneLoss).
        port().close(false);
        PortListStub::reset();
        ZData::MConnection::instance().stopReconnect();
        ZData::MDeviceID::instance().stopScan();
        _emu.reset();
    }

    // Opened is announced after the delay, with the frame index reset; reopening closes first.
    void openAndReopen()
    {
        Announcements seen;
        LogCapture log;
        // Advances the shared frame counter so that the reset done by opening can be seen
        // afterwards.
        ZData::TCommandHeader::nextFrameIndex();
        QVERIFY(port().open(true));
        QVERIFY(port().port().isOpen());
        // On a port that was not open, opening announces closing but not closed, and opening comes
        // synchronously, before open returns.
        QCOMPARE(seen.names, (QStringList{"closing", "opening"}));
        QVERIFY(log.contains(QtInfoMsg,
                             QStringLiteral("SerialPort >> updated config: ") + port().config().toString()));
        QTRY_COMPARE_WITH_TIMEOUT(seen.names.size(), 3, WAIT_MS);
        QCOMPARE(seen.names.last(), QStringLiteral("opened"));
        // 0xFFFF is one step before 0, so the first frame after opening gets index 0.
        QCOMPARE(ZData::TCommandHeader::frameIndex(), uint16_t(0xFFFF));
        QVERIFY(log.contains(QtInfoMsg, "SerialPort >> opened"));
        QVERIFY(log.contains(QtInfoMsg, "SerialPort                Started new session"));

        seen.names.clear();
        QVERIFY(port().open(true));
        // Reopening an open port closes it first, so closed now appears between closing and
        // opening.
        QCOMPARE(seen.names, (QStringList{"closing", "closed", "opening"}));
        QTRY_COMPARE_WITH_TIMEOUT(seen.names.size(), 4, WAIT_MS);
        QCOMPARE(seen.names.last(), QStringLiteral("opened"));
    }

    void closeAnnounces()
    {
        Announcements seen;
        // Closing a port that is already closed still announces closing but not closed.
        port().close(true);
        QCOMPARE(seen.names, QStringList{"closing"});

        QVERIFY(port().open(true));
        QTRY_VERIFY_WITH_TIMEOUT(seen.names.contains("opened"), WAIT_MS);
        seen.names.clear();
        LogCapture log;
        port().close(true);
        QCOMPARE(seen.names, (QStringList{"closing", "closed"}));
        QVERIFY(log.contains(QtInfoMsg, "SerialPort >> closed"));
        QVERIFY(!port().port().isOpen());
    }

    // A port closed before its opening delay ran out never announces that opening.
    void closedBeforeOpenedAnnouncesNothing()
    {
        Announcements seen;
        QVERIFY(port().open(true));
        port().close(true);
        // Three opening delays pass without an opened signal, showing that close cancelled the
        // pending announcement.
        QTest::qWait(OPENED_DELAY_MS * 3);
        QVERIFY(!seen.names.contains("opened"));

        // Two openings in a row announce one opened session, not two.
        seen.names.clear();
        QVERIFY(port().open(true));
        QVERIFY(port().open(true));
        QTRY_VERIFY_WITH_TIMEOUT(seen.names.contains("opened"), WAIT_MS);
        QTest::qWait(OPENED_DELAY_MS * 3);
        // The second open cancels the first pending announcement, so exactly one opened arrives.
        QCOMPARE(seen.names.count("opened"), 1);
    }

    void errors_data()
    {
        QTest::addColumn<QSerialPort::SerialPortError>("error");
        QTest::addColumn<bool>("lost");
        // The first four errors mean the device has gone and are announced as lost. The others
        // close the port without a loss. A read error on a line that is still there is a plain
        // error.
        QTest::newRow("device not found") << QSerialPort::DeviceNotFoundError << true;
        QTest::newRow("permission") << QSerialPort::PermissionError << true;
        QTest::newRow("resource") << QSerialPort::ResourceError << true;
        QTest::newRow("unknown") << QSerialPort::UnknownError << true;
        QTest::newRow("open") << QSerialPort::OpenError << false;
        QTest::newRow("parity") << QSerialPort::ParityError << false;
        QTest::newRow("framing") << QSerialPort::FramingError << false;
        QTest::newRow("write") << QSerialPort::WriteError << false;
        QTest::newRow("read on a live line") << QSerialPort::ReadError << false;
        QTest::newRow("time-out") << QSerialPort::TimeoutError << false;
        QTest::newRow("not open") << QSerialPort::NotOpenError << false;
    }

    // Every error closes the port; only those of a vanished device announce a loss.
    void errors()
    {
        QFETCH(QSerialPort::SerialPortError, error);
        QFETCH(bool, lost);
        QVERIFY(port().open(true));
        Announcements seen;
        LogCapture log;
        // The slot is called directly rather than made to fire, so every error kind can be tried
        // on a line that is actually healthy.
        port().slotErrorOccurred(error);
        QVERIFY(!port().port().isOpen());
        QStringList expected{"closing", "closed"};
        if (lost)
            expected << "lost";
        QCOMPARE(seen.names, expected);
        // Exactly one warning per error, whether or not it is a loss.
        QCOMPARE(log.count(QtWarningMsg, "SerialPort >> error: "), 1);
    }

    // A port that cannot be opened reports its error, which for a missing device is a loss.
    void missingDeviceIsALoss()
    {
        port().config().port_name = QStringLiteral("/dev/tqs-no-such-port");
        Announcements seen;
        QVERIFY(!port().open(true));
        // The failed open reports its error, which closes again (a second closing) and is a loss.
        // closed never comes because the port was never open.
        QCOMPARE(seen.names, (QStringList{"closing", "opening", "closing", "lost"}));
        QTest::qWait(OPENED_DELAY_MS * 2);
        QVERIFY(!seen.names.contains("opened"));
    }

    void noErrorDoesNothing()
    {
        QVERIFY(port().open(true));
        Announcements seen;
        // NoError must neither close the port nor announce anything.
        port().slotErrorOccurred(QSerialPort::NoError);
        QVERIFY(port().port().isOpen());
        QVERIFY(seen.names.isEmpty());
    }

    // The instrument's side going away mid-session: one loss, one error line, no burst.
    void peerGoneIsOneLoss()
    {
        Announcements seen;
        QVERIFY(port().open(true));
        QTRY_VERIFY_WITH_TIMEOUT(seen.names.contains("opened"), WAIT_MS);
        seen.names.clear();
        LogCapture log;
        _emu->closePty();
        QTRY_VERIFY_WITH_TIMEOUT(seen.names.contains("lost"), WAIT_MS);
        // The extra 200 ms give any repeated errors from the dead pty time to arrive, so the
        // checks below catch a burst, not just the first line.
        TqsTest::wait(200);
        QCOMPARE(seen.names, (QStringList{"closing", "closed", "lost"}));
        QCOMPARE(log.count(QtWarningMsg, "SerialPort >> error: "), 1);
        // Besides the one error line, at most one more warning is allowed. The whole log is
        // printed on failure.
        QVERIFY2(log.count(QtWarningMsg) <= 2, qPrintable(log.texts().join('\n')));
        QVERIFY(!port().port().isOpen());
    }

    // Bytes the port receives reach the message manager, which drops them while nothing is awaited.
    void receivedBytesReachTheMessageManager()
    {
        Announcements seen;
        // Puts the message manager back in its idle state, so injected bytes arrive while nothing
        // is awaited and log the warning below.
        ZData::MDeviceMessage::instance().resetReceive();
        QVERIFY(port().open(true));
        QTRY_VERIFY_WITH_TIMEOUT(seen.names.contains("opened"), WAIT_MS);
        LogCapture log;
        _emu->injectPty(QByteArray("\x01\x02", 2));
        QTRY_VERIFY_WITH_TIMEOUT(log.contains(QtWarningMsg, "MDeviceMessage >> got data while NOT receiving"),
                                 WAIT_MS);
    }

    void openWhenFree_data()
    {
        QTest::addColumn<bool>("busy");
        QTest::addColumn<QString>("device_id");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QString>("waited_for");
        // Only a busy configured port blocks the open. With a device id the port remembers it for
        // auto-reconnect. Without one it only warns.
        QTest::newRow("free") << false << "1-2-3" << true << ""
                              << "";
        QTest::newRow("busy with an id")
            << true << "1-2-3" << false
            << "SerialPort >> tried to open port when it is busy. Waiting for port using auto-reconnect.."
            << "1-2-3";
        QTest::newRow("busy without an id")
            << true << "" << false << "SerialPort >> port is busy, but given device id is empty"
            << "";
    }

    void openWhenFree()
    {
        QFETCH(bool, busy);
        QFETCH(QString, device_id);
        QFETCH(bool, opens);
        QFETCH(QString, warning);
        QFETCH(QString, waited_for);
        PortListStub* ports = PortListStub::install();
        ports->ports = {PortListStub::instrumentPort(port().config().port_name)};
        ports->ports.first().busy = busy;
        // Another port listed busy must not decide for the configured one.
        ports->ports.prepend(PortListStub::instrumentPort(QStringLiteral("/dev/tqs-other")));
        // The other port is listed first and carries the opposite busy flag, so a check that read
        // the first listed port instead of matching by name would get every row wrong.
        ports->ports.first().busy = !busy;
        LogCapture log;
        port().openWhenFree(device_id);
        QCOMPARE(port().port().isOpen(), opens);
        // Expects exactly the row's warning or none at all, so an extra warning fails the free
        // case too.
        QCOMPARE(log.texts(QtWarningMsg), warning.isEmpty() ? QStringList() : QStringList{warning});
        if (!waited_for.isEmpty())
            QCOMPARE(ZData::MConnection::instance().rememberedDeviceId(), waited_for);
    }

private:
    // Held by pointer so init can replace it and cleanup can destroy it after the port is closed.
    std::unique_ptr<InstrumentEmulator> _emu;
};

QTEST_GUILESS_MAIN(TestSerialPort)
#include "tst_serialport.moc"
