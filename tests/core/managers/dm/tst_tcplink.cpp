/*
 * Tests the TcpLink singleton, which carries device frames over an HTTP transport in raw-wire
 * mode. The peer is an emulated instrument's HTTP server, a stub bridge with queued answers, or a
 * listener that never accepts. awaitDeviceId puts MDeviceMessage in the state of an exchange
 * awaiting its reply, so tests can check how answers, drops, closes and losses reach the message
 * manager. openOn waits for the delayed opened announcement. cleanup restores the pending window,
 * the open time-out and the receive state that single tests change. The tests cover configuration
 * at open, timeout budgeting, buffering of unexpected answers, loss on transport errors, and what
 * happens on close and reopen.
 */
#include "core/managers/MDeviceMessage.h"
#include "core/managers/dm/EDeviceCommands.h"
#include "core/managers/dm/TCommandHeader.h"
#include "core/managers/dm/TcpLink.h"

#include "support/EventLoopWatch.h"
#include "support/EventWait.h"
#include "support/InstrumentEmulator.h"
#include "support/LogCapture.h"
#include "support/ServerStub.h"
#include "support/SilentPort.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using ZData::MDeviceMessage;
using ZData::TCommandHeader;
using ZData::DM::TcpLink;
using ZData::DMM::EStates;
using namespace TqsTest;

namespace {

// Upper bound for waits that should end much sooner. Tests that prove promptness use tighter
// limits of their own.
constexpr int WAIT_MS = 5000;
constexpr int OPENED_DELAY_MS = 60;
const QByteArray OCTET = "application/octet-stream";

QString local(quint16 port)
{
    return QStringLiteral("127.0.0.1:%1").arg(port);
}

// The device-ID request framed by the message manager, which then awaits its reply.
QByteArray awaitDeviceId()
{
    MDeviceMessage& messages = MDeviceMessage::instance();
    // A device-ID request with frame index 0xFFFF. The state changes around makePacket match a
    // real send: busy while framing, then awaiting the reply, so the next answer counts as
    // awaited.
    TCommandHeader header(ZData::cmdCode(ZData::EDeviceCommands::D_GET_DEVICE_ID), 0xFFFF, 0, 0);
    messages.setState(EStates::SEND_BUSY);
    QByteArray frame;
    messages.makePacket(header, {}, frame, true);
    messages.setState(EStates::RECEIVE_REPLY);
    return frame;
}

} // namespace

class TestTcpLink : public QObject {
    Q_OBJECT

    TcpLink& link() { return TcpLink::instance(); }

    // The spy is made before open, so a fast announcement is not missed. False if no opened comes
    // within WAIT_MS or the link has closed by then.
    bool openOn(const QString& address)
    {
        QSignalSpy opened(&link(), &TcpLink::signalOpened);
        link().open(address);
        return opened.wait(WAIT_MS) && link().isOpen();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(MDeviceMessage::instance().init());
        link().setOpenedDelay(OPENED_DELAY_MS);
    }

    void cleanup()
    {
        link().close();
        // Restores defaults changed by strayBytes and unreachableBridgeAtOpen, so the singleton
        // starts every test alike.
        link().setPendingWindow(TcpLink::PENDING_WINDOW_MS);
        link().setOpenTimeout(TcpLink::OPEN_TIMEOUT_MS);
        MDeviceMessage::instance().resetReceive();
    }

    void initIsIdempotent()
    {
        QVERIFY(link().init());
        QVERIFY(link().init());
        // A second init must keep the same transport, still parented to the link.
        QCOMPARE(link().transport().parent(), &link());
    }

    void openConfiguresTheRawWire()
    {
        InstrumentEmulator emu(100);
        QVERIFY(emu.startHttp());
        const QString address = emu.httpAddress();
        LogCapture log;
        QSignalSpy opening(&link(), &TcpLink::signalOpening);
        QSignalSpy opened(&link(), &TcpLink::signalOpened);
        // Advances the shared frame counter so that the reset done when opened is announced can be
        // seen below.
        TCommandHeader::nextFrameIndex();
        link().open(address);

        // The first connection is made on the event loop; opened is announced after the delay.
        QCOMPARE(opening.count(), 1);
        QVERIFY(!link().isOpen());
        QCOMPARE(opened.count(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(link().isOpen(), WAIT_MS);
        QCOMPARE(link().address(), address);
        QCOMPARE(link().tag(), "TcpLink[" + address + "]");
        QVERIFY(log.contains(QtDebugMsg, link().tag() + " [TcpLink] open(): transport timeout(ms)=20000"));
        // The full parameter set written at open. The 20000 ms timeout is the default, also seen
        // in the transport below.
        const QVariantMap expected{
            {"endpoint", "/"},       {"timeout", 20000U},  {"keep_alive_interval", 30000U},
            {"payload_key", "data"}, {"protocol", "http"}, {"http_wire", "raw"}};
        QCOMPARE(link().config().parameters, expected);
        QCOMPARE(link().transport().config().address, address);
        QVERIFY(link().transport().isRawWire());
        QCOMPARE(link().transport().timeout(), quint32(20000));

        QVERIFY(opened.wait(WAIT_MS));
        QCOMPARE(TCommandHeader::frameIndex(), uint16_t(0xFFFF)); // the next frame gets index 0
        QCOMPARE(MDeviceMessage::instance().currentState().state, EStates::FREE);
    }

    void setTimeoutLastsUntilTheNextOpen()
    {
        InstrumentEmulator emu(100);
        QVERIFY(emu.startHttp());
        QVERIFY(openOn(emu.httpAddress()));
        LogCapture log;
        // The new timeout is written to the config and also shortens the transport's per-attempt
        // time-out.
        link().setTimeout(15000);
        QCOMPARE(link().config().parameters.value("timeout").toUInt(), 15000U);
        // Both attempts of the exchange, each with its grace, and the retry delay end before 15000 ms.
        const quint32 attempt = link().transport().timeout();
        QCOMPARE(attempt, TcpLink::attemptTimeout(15000));
        // With a 15000 ms budget, two attempts, each plus its grace, and the retry delay must fit
        // inside the budget minus the reply margin, while each attempt still gets more than 5000
        // ms.
        QVERIFY(2 * (attempt + ZData::Transport::TCPTransport::REQUEST_GRACE_MS) +
                    ZData::Transport::TCPTransport::RETRY_DELAY_MS <=
                15000 - TcpLink::REPLY_MARGIN_MS);
        QVERIFY(attempt > 5000);
        QVERIFY(log.contains(QtDebugMsg, link().tag() + " [TcpLink] setTimeout: 15000ms"));

        link().close();
        // Reopening rebuilds the transport from defaults, so the shortened timeout does not carry
        // over.
        QVERIFY(openOn(emu.httpAddress()));
        QCOMPARE(link().transport().timeout(), quint32(20000));
    }

    // A reply the message manager awaits goes to it at once and completes the exchange.
    void awaitedReplyReachesTheMessageManager()
    {
        InstrumentEmulator emu(100);
        QVERIFY(emu.startHttp());
        QVERIFY(openOn(emu.httpAddress()));
        QSignalSpy replies(&MDeviceMessage::instance(), &MDeviceMessage::signalGotReply);
        const QByteArray frame = awaitDeviceId();
        QCOMPARE(link().write(frame), qint64(frame.size()));
        QVERIFY(replies.wait(WAIT_MS));
        const auto& reply = MDeviceMessage::instance().reply();
        QCOMPARE(reply.header.cmd, ZData::cmdCode(ZData::EDeviceCommands::D_GET_DEVICE_ID));
        QCOMPARE(reply.header.device_fulltype, uint16_t(100));
        QCOMPARE(MDeviceMessage::instance().currentState().state, EStates::FREE);
        // The frame travels unchanged as the body of the first HTTP request.
        QCOMPARE(emu.httpRequests().first().body, frame);
    }

    void strayBytes_data()
    {
        // The bridge answers the nth write with a body of the nth size. Nothing is awaited while
        // they arrive, so they are stray.
        QTest::addColumn<QList<int>>("answers"); // body sizes, answered back to back
        QTest::addColumn<bool>("awaitAtEnd");
        QTest::addColumn<int>("delivered"); // -1: nothing
        QTest::addColumn<int>("overflows");
        QTest::newRow("one chunk: dropped") << QList<int>{5} << true << -1 << 0;
        // The first stray chunk is dropped and schedules a delivery. Later chunks are held in
        // pendingRx and are passed on only if a reply is awaited once the window ends. With sizes
        // 5, 7 and 9, 7 + 9 = 16 bytes are delivered.
        QTest::newRow("second chunk held, delivered") << QList<int>{5, 7} << true << 7 << 0;
        QTest::newRow("second chunk held, nothing awaited") << QList<int>{5, 7} << false << -1 << 0;
        QTest::newRow("chunks held together") << QList<int>{5, 7, 9} << true << 16 << 0;
        // The third 300 KiB chunk overflows the buffer, which is cleared and keeps only the newest
        // chunk, so 300 * 1024 = 307200 bytes are delivered and one overflow is logged.
        QTest::newRow("overflow keeps only the new chunk")
            << QList<int>{5, 300 * 1024, 300 * 1024} << true << 300 * 1024 << 1;
    }

    void strayBytes()
    {
        QFETCH(QList<int>, answers);
        QFETCH(bool, awaitAtEnd);
        QFETCH(int, delivered);
        QFETCH(int, overflows);
        ServerStub bridge;
        QVERIFY(bridge.listen());
        for (int size : answers)
            bridge.enqueue(HttpAnswer::reply(200, QByteArray(size, 'x'), OCTET));
        QVERIFY(openOn(local(bridge.port())));
        // A 1500 ms window lets every answer arrive before delivery, so they collect in one
        // buffer.
        link().setPendingWindow(1500);
        QSignalSpy replies(&MDeviceMessage::instance(), &MDeviceMessage::signalGotReply);

        LogCapture log;
        for (int i = 0; i < answers.size(); ++i)
            link().write("frame");
        // Waits until every answer has been handled: one scheduling line plus one append per chunk
        // after the first.
        QVERIFY(TqsTest::waitFor([&] { return bridge.requestCount() == answers.size(); }, WAIT_MS));
        QVERIFY(TqsTest::waitFor(
            [&] {
                return log.count("scheduling pendingRx") == 1 &&
                       log.count("[TcpLink] append pendingRx") == answers.size() - 1;
            },
            WAIT_MS));
        QCOMPARE(log.count(QtDebugMsg, "[TcpLink] scheduling pendingRx delivery"), 1);
        QCOMPARE(log.count(QtWarningMsg, "[TcpLink] pendingRx overflow — clearing buffer"), overflows);
        if (overflows > 0)
            QVERIFY(log.contains(QtInfoMsg,
                                 link().tag() + " [TcpLink] append pendingRx, bytes=0 incoming=307200"));
        if (awaitAtEnd)
            MDeviceMessage::instance().setState(EStates::RECEIVE_REPLY);

        // Delivery is detected by a FRAME_START log line while the transport is open, and must
        // happen exactly when the row expects delivered bytes. The 2500 ms limit covers the 1500
        // ms window.
        QVERIFY(TqsTest::waitFor([&] { return link().transport().isOpen() && log.count("FRAME_START") > 0; },
                                 2500) == (delivered >= 0));
        if (delivered >= 0)
            QVERIFY(log.contains(
                QtDebugMsg,
                link().tag() + QStringLiteral(" [TcpLink] delivering pendingRx bytes=%1").arg(delivered)));
        else
            QCOMPARE(log.count("delivering pendingRx"), 0);
        // The delivered bytes are runs of 'x', so the message manager never reports a reply, even
        // when the bytes are delivered.
        QCOMPARE(replies.count(), 0);
    }

    void transportErrorsBecomeLost()
    {
        ServerStub bridge;
        QVERIFY(bridge.listen());
        // A refusing bridge makes the first connection fail. The link must report one loss and
        // never announce opened.
        bridge.setRefusing(true);
        QSignalSpy lost(&link(), &TcpLink::signalLost);
        QSignalSpy opened(&link(), &TcpLink::signalOpened);
        link().open(local(bridge.port()));
        QVERIFY(!link().isOpen());
        QTRY_COMPARE_WITH_TIMEOUT(lost.count(), 1, WAIT_MS);
        QVERIFY(!link().isOpen());
        QCOMPARE(opened.count(), 0);

        bridge.setRefusing(false);
        QVERIFY(openOn(local(bridge.port())));
        bridge.setRefusing(true);
        // A bridge gone while the link is open closes the link, announced, before the loss is.
        QStringList order;
        connect(&link(), &TcpLink::signalClosing, this, [&] { order << "closing"; });
        connect(&link(), &TcpLink::signalClosed, this, [&] { order << "closed"; });
        connect(&link(), &TcpLink::signalLost, this, [&] { order << "lost"; });
        awaitDeviceId();
        // The frame is taken; the refused connection is found on the event loop.
        QCOMPARE(link().write("frame"), qint64(5));
        QTRY_COMPARE_WITH_TIMEOUT(lost.count(), 2, WAIT_MS);
        QVERIFY(!link().isOpen());
        QCOMPARE(order, (QStringList{"closing", "closed", "lost"}));
        // The loss also ends the awaited exchange in the message manager.
        QVERIFY(!MDeviceMessage::instance().isWaitingForReply());
        // The lambdas capture the local order list by reference, so they must be disconnected
        // before it goes out of scope.
        disconnect(&link(), nullptr, this, nullptr);
    }

    // The bridge goes away while an exchange waits for its answer: the link closes at once, not after the
    // exchange's time-out.
    void bridgeGoneMidExchangeClosesAtOnce()
    {
        auto emu = std::make_unique<InstrumentEmulator>(100);
        QVERIFY(emu->startHttp());
        QVERIFY(openOn(emu->httpAddress()));
        // The emulator takes the request but never answers, and the 60000 ms timeout below means
        // only closing the link can end the wait within the 1000 ms checked later.
        emu->lock()->addFault(EmuFault::noReply());
        QSignalSpy lost(&link(), &TcpLink::signalLost);
        QSignalSpy closed(&link(), &TcpLink::signalClosed);
        link().setTimeout(60000);
        const QByteArray frame = awaitDeviceId();
        QCOMPARE(link().write(frame), qint64(frame.size()));
        QTRY_COMPARE_WITH_TIMEOUT(emu->requestCount(), 1, WAIT_MS);
        QElapsedTimer clock;
        clock.start();
        // Destroying the emulator drops its connection mid-exchange, which must close the link and
        // raise one loss well under a second later.
        emu.reset();
        QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, 1000);
        QVERIFY(clock.elapsed() < 1000);
        QCOMPARE(lost.count(), 1);
        QVERIFY(!link().isOpen());
    }

    // Opening again over a link that is still open closes it first, announced.
    void reopenClosesTheOpenLinkFirst()
    {
        InstrumentEmulator emu(100);
        QVERIFY(emu.startHttp());
        QVERIFY(openOn(emu.httpAddress()));
        QSignalSpy closed(&link(), &TcpLink::signalClosed);
        // Leaves the manager awaiting a reply, so the reopen below must reset it to FREE.
        awaitDeviceId();
        QVERIFY(openOn(emu.httpAddress()));
        QCOMPARE(closed.count(), 1);
        QCOMPARE(MDeviceMessage::instance().currentState().state, EStates::FREE);
    }

    void closeAnnouncesAndResets()
    {
        ServerStub bridge;
        QVERIFY(bridge.listen());
        QVERIFY(openOn(local(bridge.port())));
        QSignalSpy closing(&link(), &TcpLink::signalClosing);
        QSignalSpy closed(&link(), &TcpLink::signalClosed);
        awaitDeviceId();
        link().close();
        QCOMPARE(closing.count(), 1);
        QCOMPARE(closed.count(), 1);
        QVERIFY(!link().isOpen());
        QCOMPARE(MDeviceMessage::instance().currentState().state, EStates::FREE);
        // A second close on a closed link announces nothing more.
        link().close();
        QCOMPARE(closed.count(), 1);
    }

    void closedBeforeAnnouncedIsNeverOpened()
    {
        ServerStub bridge;
        QVERIFY(bridge.listen());
        QSignalSpy opened(&link(), &TcpLink::signalOpened);
        link().open(local(bridge.port()));
        // isOpen turns true once connected, before opened is announced. Closing at that point must
        // cancel the announcement.
        QTRY_VERIFY_WITH_TIMEOUT(link().isOpen(), WAIT_MS);
        link().close();
        QTest::qWait(3 * OPENED_DELAY_MS);
        QCOMPARE(opened.count(), 0);
    }

    // A bridge whose host is gone takes no connection: the link is lost after the open time-out, with the
    // event loop served all along; opening again while the first connection is still being made closes
    // that opening first, announced.
    void unreachableBridgeAtOpen()
    {
        SilentPort silent;
        QVERIFY(silent.listen());
        // A 300 ms open time-out keeps the wait for the loss short.
        link().setOpenTimeout(300);
        QSignalSpy lost(&link(), &TcpLink::signalLost);
        QSignalSpy opened(&link(), &TcpLink::signalOpened);
        QSignalSpy closed(&link(), &TcpLink::signalClosed);
        link().open(local(silent.port()));
        // The second open arrives while the first connection is still being made, so the first is
        // closed, announced, at once.
        link().open(local(silent.port()));
        QCOMPARE(closed.count(), 1);
        EventLoopWatch watch;
        watch.start();
        QVERIFY(lost.wait(WAIT_MS));
        watch.stop();
        // The event loop must never stall longer than 200 ms while the link waits out the open
        // time-out. The longest gap is printed on failure.
        QVERIFY2(watch.longestGapMs() <= 200, qPrintable(QString::number(watch.longestGapMs())));
        QCOMPARE(lost.count(), 1);
        QCOMPARE(opened.count(), 0);
        QVERIFY(!link().isOpen());
    }
};

QTEST_GUILESS_MAIN(TestTcpLink)
#include "tst_tcplink.moc"
