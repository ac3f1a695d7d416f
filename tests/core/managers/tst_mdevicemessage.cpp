#include "core/managers/MDeviceMessage.h"
#include "core/managers/dm/EDeviceCommands.h"

#include "support/DeviceManagerStandIn.h"
#include "support/EmuFrame.h"
#include "support/EventWait.h"
#include "support/LogCapture.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QtEndian>

using ZData::EDeviceCommands;
using ZData::MDeviceMessage;
using ZData::TCommandHeader;
using ZData::TDeviceReply;
using ZData::DMM::EStates;
using ZData::DMM::TState;

namespace {

const uint16_t DEVICE_ID = ZData::cmdCode(EDeviceCommands::D_GET_DEVICE_ID);
const uint16_t FIRMWARE = ZData::cmdCode(EDeviceCommands::D_GET_FIRMWARE_VERSION);
const uint16_t RESEND = ZData::cmdCode(EDeviceCommands::O_RESEND_PACKET_FROM_DEVICE);
const uint16_t DISCONNECT = ZData::cmdCode(EDeviceCommands::DISCONNECT);

// A reply frame as the instrument sends it, built with the emulator's independent codec.
struct Frame {
    uint16_t cmd = 0;
    QByteArray data;
    uint16_t arg = 0;
    bool bad_header = false;
    bool bad_crc = false;

    QByteArray bytes() const
    {
        using namespace TqsTest;
        EmuHeader header;
        header.cmd = cmd;
        header.frameIndex = 0x0107;
        header.fullType = 0x0064;
        header.arg = arg;
        header.dataLen = uint16_t(data.size());
        header.hdrCheck = EmuCodec::headerCheck(header);
        if (bad_header)
            header.hdrCheck ^= 0x0100;
        QByteArray out = EmuCodec::encodeFrame(header, data);
        if (bad_crc)
            out[out.size() - 1] = char(out.at(out.size() - 1) ^ 0x01); // top byte of the CRC
        return out;
    }
};

QByteArray firmwarePayload()
{
    // major 1, minor 2, patch 3, little-endian
    return QByteArray::fromHex("010000000200000003000000");
}

enum Fault { BadHeader, BadCrc, WrongCommand, Timeout, Garbage };

// A start byte in line noise: the 12 bytes behind it fail the header check and name no command sent.
QByteArray noiseWithStartByte()
{
    return QByteArray::fromHex("aa0102030405060708090a0b0c");
}

// Returns once the next reply was announced; the event loop stops right after it, so a wait
// armed inside the announcement cannot run out as well.
bool waitForReply()
{
    QSignalSpy spy(&MDeviceMessage::instance(), &MDeviceMessage::signalGotReply);
    return spy.wait(2000);
}

// Makes the awaited request fail in the given way.
bool fail(DeviceManagerStandIn& master, Fault fault)
{
    const int before = master.replies.size();
    switch (fault) {
    case BadHeader:
        master.feed(Frame{DEVICE_ID, firmwarePayload(), 0, true, false}.bytes());
        break;
    case BadCrc:
        master.feed(Frame{DEVICE_ID, firmwarePayload(), 0, false, true}.bytes());
        break;
    case WrongCommand:
        master.feed(Frame{FIRMWARE, firmwarePayload()}.bytes());
        break;
    case Garbage:
        master.feed(noiseWithStartByte());
        break;
    case Timeout:
        if (!waitForReply())
            return false;
        break;
    }
    return master.replies.size() == before + 1;
}

// After the exchange that failed: the request was answered once, with the firmware payload, and the
// exchange is free; the next request of the same command gets its own answer.
void checkAnsweredOnceThenNextOwn(DeviceManagerStandIn& master)
{
    QCOMPARE(master.replies.size(), 2);
    QCOMPARE(master.replies[1].header.cmd, DEVICE_ID);
    QCOMPARE(master.replies[1].data, firmwarePayload());
    QCOMPARE(master.msg().currentState().state, EStates::FREE);
    QCOMPARE(master.msg().resendsLeft(), uint16_t(3));

    const int written = master.written.size();
    const QByteArray next = QByteArray::fromHex("0a0000000b0000000c000000");
    master.request(DEVICE_ID, 60000);
    master.feed(Frame{DEVICE_ID, next}.bytes());
    QCOMPARE(master.replies.size(), 3);
    QCOMPARE(master.replies[2].data, next);
    QCOMPARE(master.written.size(), written + 1);
}

} // namespace

Q_DECLARE_METATYPE(Fault)

class TestMDeviceMessage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(MDeviceMessage::instance().init()); }

    void init()
    {
        MDeviceMessage::instance().resetReceive();
        TCommandHeader::resetFrameIndex();
    }

    void identity()
    {
        MDeviceMessage& msg = MDeviceMessage::instance();
        QCOMPARE(msg.tag(), QStringLiteral("MDeviceMessage"));
        QVERIFY(msg.qt_metacast("ZData::MDeviceMessage"));
        QVERIFY(msg.qt_metacast("ZCore::TSingleton<MDeviceMessage>"));
        QVERIFY(msg.qt_metacast("ZCore::IInitializable"));
        LogCapture log;
        QVERIFY(msg.init());
        QCOMPARE(log.lines(), QStringList{"debug: MDeviceMessage >> ZData::MDeviceMessage::init.."});
        QCOMPARE(msg.resendsLeft(), uint16_t(3));

        QCOMPARE(msg.metaObject()->superClass(), &QObject::staticMetaObject);
    }

    // Listeners reach the manager by name, as queued and string-based connections do: the
    // time-out slot runs the time-out and the signal announces its synthetic reply.
    void signalAndSlotWorkByName()
    {
        DeviceManagerStandIn master(false);
        master.request(DEVICE_ID, 60000);
        QSignalSpy byName(&master.msg(), SIGNAL(signalGotReply()));
        QVERIFY(byName.isValid());
        QVERIFY(QMetaObject::invokeMethod(&master.msg(), "slotTimerReply", Qt::QueuedConnection));
        QTRY_COMPARE(byName.count(), 1);
        QCOMPARE(master.replies.size(), 1);
        QCOMPARE(master.replies[0].header.arg, uint16_t(EStates::E_REPLY_TIMEOUT));
        QCOMPARE(master.msg().currentState().state, EStates::E_REPLY_TIMEOUT);
    }

    void requestWaitAdvancesFrameIndexByTwo()
    {
        DeviceManagerStandIn master(false);
        master.full_type = 0x0064;
        master.request(DEVICE_ID);
        const QByteArray frame = master.written.last();
        QCOMPARE(frame.left(13).toHex(' '), QByteArray("aa 08 d0 00 00 64 00 00 00 00 00 93 2f"));
        const QByteArray head = frame.mid(1, 12);
        QCOMPARE(qFromLittleEndian<quint32>(frame.constData() + 13), TqsTest::EmuCodec::crc32Of(head));
        QCOMPARE(TCommandHeader::frameIndex(), uint16_t(1));
        QCOMPARE(master.msg().currentState().state, EStates::RECEIVE_REPLY);
        QCOMPARE(master.msg().currentState().args, QVector<qint32>{5000});
    }

    void chunking_data()
    {
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<QVector<int>>("cuts"); // chunk sizes; the rest of the stream is the last chunk
        QTest::addColumn<int>("failure");       // expected error state, or -1 for a delivered reply
        QTest::addColumn<QByteArray>("payload");

        const QByteArray frame = Frame{DEVICE_ID, firmwarePayload()}.bytes();
        QVector<int> bytewise(frame.size() - 1, 1);
        QTest::newRow("whole") << frame << QVector<int>{} << -1 << firmwarePayload();
        QTest::newRow("byte by byte") << frame << bytewise << -1 << firmwarePayload();
        QTest::newRow("start byte alone") << frame << QVector<int>{1} << -1 << firmwarePayload();
        QTest::newRow("12 of the frame head") << frame << QVector<int>{12} << -1 << firmwarePayload();
        QTest::newRow("exactly the frame head") << frame << QVector<int>{13} << -1 << firmwarePayload();
        QTest::newRow("head and part of the data") << frame << QVector<int>{15, 5} << -1 << firmwarePayload();
        QTest::newRow("all but the last crc byte")
            << frame << QVector<int>{frame.size() - 1} << -1 << firmwarePayload();
        QTest::newRow("garbage before, same chunk")
            << QByteArray("\x01\x02\x03", 3) + frame << QVector<int>{} << -1 << firmwarePayload();
        QTest::newRow("garbage in its own chunk")
            << QByteArray("\x01\x02\x03", 3) + frame << QVector<int>{3} << -1 << firmwarePayload();
        QTest::newRow("trailing bytes")
            << frame + QByteArray("\xAA\x01\x02", 3) << QVector<int>{} << -1 << firmwarePayload();
        QTest::newRow("start bytes inside the data") << Frame{DEVICE_ID, QByteArray(12, '\xAA')}.bytes()
                                                     << QVector<int>{14} << -1 << QByteArray(12, '\xAA');
        QTest::newRow("0xAA inside garbage before the frame")
            << QByteArray("\x01\xAA\x02", 3) + frame << QVector<int>{} << int(EStates::E_HEADER_FAILED)
            << firmwarePayload();
        QTest::newRow("bad header") << Frame{DEVICE_ID, firmwarePayload(), 0, true}.bytes() << QVector<int>{}
                                    << int(EStates::E_HEADER_FAILED) << firmwarePayload();
        QTest::newRow("bad header, body later")
            << Frame{DEVICE_ID, firmwarePayload(), 0, true}.bytes() << QVector<int>{13}
            << int(EStates::E_HEADER_FAILED) << firmwarePayload();
        QTest::newRow("bad crc, split")
            << Frame{DEVICE_ID, firmwarePayload(), 0, false, true}.bytes() << QVector<int>{20}
            << int(EStates::E_PACKET_FAILED) << firmwarePayload();
        QTest::newRow("wrong command") << Frame{FIRMWARE, firmwarePayload()}.bytes() << QVector<int>{}
                                       << int(EStates::E_COMMAND_MISMATCH) << firmwarePayload();
    }

    void chunking()
    {
        QFETCH(QByteArray, stream);
        QFETCH(QVector<int>, cuts);
        QFETCH(int, failure);
        QFETCH(QByteArray, payload);

        DeviceManagerStandIn master(false);
        master.request(DEVICE_ID);
        int pos = 0;
        for (int size : cuts) {
            master.feed(stream.mid(pos, size));
            pos += size;
            if (failure < 0)
                QVERIFY2(master.replies.isEmpty(), "announced before the frame was complete");
        }
        master.feed(stream.mid(pos));

        QCOMPARE(master.replies.size(), 1);
        const TDeviceReply& reply = master.replies.first();
        if (failure < 0) {
            QCOMPARE(reply.header.cmd, DEVICE_ID);
            QCOMPARE(reply.header.frame_index, uint16_t(0x0107));
            QCOMPARE(reply.data, payload);
            QCOMPARE(master.msg().currentState().state, EStates::FREE);
            QCOMPARE(master.msg().resendsLeft(), uint16_t(3));
        } else {
            QCOMPARE(reply.header, TCommandHeader(RESEND, 0xFFFF, uint16_t(failure), 0, 0, 0));
            QCOMPARE(int(master.msg().currentState().state), failure);
            QCOMPARE(master.msg().resendsLeft(), uint16_t(2));
        }
    }

    // Both reply waits start afresh: bytes left over from the last exchange are gone, the frame
    // index moves on, the header is read from the first 13 bytes and the time-out is armed.
    void replyWaits_data()
    {
        QTest::addColumn<int>("wait");
        QTest::newRow("RECEIVE_REPLY") << int(EStates::RECEIVE_REPLY);
        QTest::newRow("RECEIVE_BUSY") << int(EStates::RECEIVE_BUSY);
    }

    void replyWaits()
    {
        QFETCH(int, wait);
        DeviceManagerStandIn master(false);
        master.request(FIRMWARE);
        master.feed(Frame{FIRMWARE, firmwarePayload()}.bytes() + QByteArray("\xAA\x05\x06", 3));
        QCOMPARE(master.replies.size(), 1);

        master.request(DEVICE_ID, 5000, 0, {}, EStates(wait));
        QCOMPARE(TCommandHeader::frameIndex(), uint16_t(3));
        QCOMPARE(int(master.msg().currentState().state), wait);
        const QByteArray frame = Frame{DEVICE_ID, QByteArray(4, '\x11')}.bytes();
        master.feed(frame.left(13));
        QCOMPARE(master.msg().currentState().state, EStates::RECEIVE_HEADER);
        master.feed(frame.mid(13));
        QCOMPARE(master.replies.size(), 2);
        QCOMPARE(master.replies[1].header.cmd, DEVICE_ID);
        QCOMPARE(master.replies[1].data, QByteArray(4, '\x11'));

        master.request(DEVICE_ID, 10, 0, {}, EStates(wait));
        QVERIFY(waitForReply());
        QCOMPARE(master.replies.last().header,
                 TCommandHeader(RESEND, 0xFFFF, uint16_t(EStates::E_REPLY_TIMEOUT), 0, 0, 0));
    }

    void deliveredPayload()
    {
        DeviceManagerStandIn master(false);
        master.request(FIRMWARE);
        master.feed(Frame{FIRMWARE, firmwarePayload(), 9}.bytes());
        QCOMPARE(master.replies.size(), 1);
        QCOMPARE(master.replies[0].data, firmwarePayload());
        QCOMPARE(master.replies[0].header.arg, uint16_t(9));
        QCOMPARE(master.replies[0].header.data_len, uint16_t(12));
    }

    void hugeLengthWaitsForItsBody()
    {
        // A valid header announcing 0xFFFC data bytes: the frame is far from complete after 14 bytes.
        DeviceManagerStandIn master(false);
        master.request(DEVICE_ID);
        const QByteArray frame = Frame{DEVICE_ID, QByteArray(0xFFFC, '\x5A')}.bytes();
        master.feed(frame.left(14));
        QVERIFY(master.replies.isEmpty());
        QCOMPARE(master.msg().currentState().state, EStates::RECEIVE_HEADER);
        master.feed(frame.mid(14));
        QCOMPARE(master.replies.size(), 1);
        QCOMPARE(master.replies[0].data.size(), 0xFFFC);
    }

    void failureLogLines()
    {
        LogCapture log;
        DeviceManagerStandIn master(false);
        master.request(DEVICE_ID);
        const QByteArray frame = Frame{DEVICE_ID, {}, 0, false, true}.bytes();
        master.feed(frame);
        QVERIFY(log.contains(QtWarningMsg, "MDeviceMessage [ 1 ] >> EStates::E_PACKET_FAILED"));
        QVERIFY(log.contains(QtDebugMsg, "MDeviceMessage << " + QString::fromLatin1(frame.toHex(' '))));
    }

    void bytesWhileNotReceivingAreDropped_data()
    {
        QTest::addColumn<int>("situation");
        QTest::newRow("free") << 0;
        QTest::newRow("send busy") << 1;
        QTest::newRow("after a failure, no resend armed") << 2;
    }

    void bytesWhileNotReceivingAreDropped()
    {
        QFETCH(int, situation);
        DeviceManagerStandIn master(false);
        if (situation == 1)
            master.msg().setState(EStates::SEND_BUSY);
        if (situation == 2) {
            master.request(DEVICE_ID);
            QVERIFY(fail(master, BadCrc));
        }
        const ZData::DMM::EStates state = master.msg().currentState().state;
        const int replies = master.replies.size();
        LogCapture log;
        master.feed(Frame{DEVICE_ID, firmwarePayload()}.bytes());
        QCOMPARE(master.replies.size(), replies);
        QCOMPARE(master.msg().currentState().state, state);
        QCOMPARE(log.lines(), QStringList{"warning: MDeviceMessage >> got data while NOT receiving"});
    }

    void noStartByteKeepsTheBytes()
    {
        DeviceManagerStandIn master(false);
        master.request(DEVICE_ID);
        const QByteArray frame = Frame{DEVICE_ID, firmwarePayload()}.bytes();
        LogCapture log;
        master.feed(QByteArray("\x01\x02", 2));
        QCOMPARE(log.lines(), QStringList{"warning: MDeviceMessage >> message doesn't contain FRAME_START"});
        master.feed(frame);
        QCOMPARE(master.replies.size(), 1);
        QCOMPARE(master.replies[0].header.cmd, DEVICE_ID);
    }

    // Three failures in a row: two resends, then a disconnect naming the third error.
    void failuresCountDown_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<int>("error");
        QTest::newRow("bad header") << BadHeader << int(EStates::E_HEADER_FAILED);
        QTest::newRow("bad crc") << BadCrc << int(EStates::E_PACKET_FAILED);
        QTest::newRow("wrong command") << WrongCommand << int(EStates::E_COMMAND_MISMATCH);
        QTest::newRow("time-out") << Timeout << int(EStates::E_REPLY_TIMEOUT);
        QTest::newRow("start byte in noise") << Garbage << int(EStates::E_HEADER_FAILED);
    }

    void failuresCountDown()
    {
        QFETCH(Fault, fault);
        QFETCH(int, error);
        DeviceManagerStandIn master(true);
        master.resend_timeout_ms = fault == Timeout ? 20 : 5000;
        master.request(DEVICE_ID, master.resend_timeout_ms);

        for (uint16_t left : {2, 1}) {
            QVERIFY(fail(master, fault));
            QCOMPARE(master.replies.last().header, TCommandHeader(RESEND, 0xFFFF, uint16_t(error), 0, 0, 0));
            QCOMPARE(master.msg().resendsLeft(), left);
            // The resend went out inside the announcement and its wait stands.
            QCOMPARE(master.msg().currentState().state, EStates::RECEIVE_REPLY);
        }
        const int frames = master.written.size();
        QVERIFY(fail(master, fault));
        QCOMPARE(master.replies.last().header, TCommandHeader(DISCONNECT, 0xFFFF, uint16_t(error), 0, 0, 0));
        QCOMPARE(master.msg().resendsLeft(), uint16_t(3));
        QCOMPARE(master.written.size(), frames);
        QCOMPARE(int(master.msg().currentState().state), error);
        QCOMPARE(master.replies.size(), 3);
    }

    void mixedFailuresCount()
    {
        DeviceManagerStandIn master(true);
        master.resend_timeout_ms = 20;
        master.request(DEVICE_ID, 5000);
        QVERIFY(fail(master, BadCrc));
        QVERIFY(fail(master, Timeout));
        QVERIFY(fail(master, WrongCommand));
        QCOMPARE(master.replies.last().header.cmd, DISCONNECT);
        QCOMPARE(master.replies.last().header.arg, uint16_t(EStates::E_COMMAND_MISMATCH));
    }

    // A spoilt reply of the awaited command (its CRC, or a header check that fails on a header naming
    // the command) was that request's reply: the resend's reply is the only one due and is announced at
    // once, without a time-out.
    void spoiltReplyThenResendRecoversAtOnce_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::newRow("bad crc") << BadCrc;
        QTest::newRow("bad header check") << BadHeader;
    }

    void spoiltReplyThenResendRecoversAtOnce()
    {
        QFETCH(Fault, fault);
        LogCapture log;
        DeviceManagerStandIn master(true);
        master.request(DEVICE_ID, 60000);
        QVERIFY(fail(master, fault));
        QCOMPARE(master.written.size(), 2);
        QCOMPARE(master.msg().repliesDue(), 1);

        master.feed(Frame{DEVICE_ID, firmwarePayload()}.bytes());
        QCOMPARE(master.replies.size(), 2);
        QCOMPARE(master.replies.last().header.cmd, DEVICE_ID);
        QCOMPARE(master.replies.last().data, firmwarePayload());
        QCOMPARE(master.msg().resendsLeft(), uint16_t(3));
        QCOMPARE(master.msg().currentState().state, EStates::FREE);
        QCOMPARE(log.count("got data while NOT receiving"), 0);
        QCOMPARE(log.count("reply timeout"), 0);
    }

    // After a failure that may leave the failed request's reply on its way (a frame of another command, an
    // unreadable header, a time-out), both that reply and the resend's are due. The request is answered
    // once, and the left-over reply never answers the next request of the same command.
    void leftOverReplyNeverAnswersTheNextRequest_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<bool>("oneChunk"); // the late and the resend's reply arrive together
        QTest::newRow("stray of another command") << WrongCommand << false;
        QTest::newRow("stray of another command, one chunk") << WrongCommand << true;
        QTest::newRow("start byte in noise") << Garbage << false;
        QTest::newRow("time-out, then the late reply") << Timeout << false;
        QTest::newRow("time-out, then the late reply, one chunk") << Timeout << true;
    }

    void leftOverReplyNeverAnswersTheNextRequest()
    {
        QFETCH(Fault, fault);
        QFETCH(bool, oneChunk);
        LogCapture log;
        DeviceManagerStandIn master(true);
        master.resend_timeout_ms = 60000;
        master.request(DEVICE_ID, fault == Timeout ? 20 : 60000);
        QVERIFY(fail(master, fault));
        QCOMPARE(master.written.size(), 2);
        QCOMPARE(master.msg().repliesDue(), 2);

        const QByteArray first = Frame{DEVICE_ID, firmwarePayload()}.bytes();
        if (oneChunk) {
            master.feed(first + first);
        } else {
            master.feed(first);
            // Held: the resend's reply is still due.
            QCOMPARE(master.replies.size(), 1);
            QCOMPARE(master.msg().currentState().state, EStates::RECEIVE_REPLY);
            QVERIFY(master.msg().isWaitingForReply());
            master.feed(first);
        }
        checkAnsweredOnceThenNextOwn(master);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(master.written.size(), 3);
        QCOMPARE(log.count("reply timeout"), fault == Timeout ? 1 : 0);
    }

    // A stray and the awaited reply in one chunk: the reply behind the stray is counted as the failed
    // request's, so the resend's reply completes the exchange at once.
    void strayAndReplyInOneChunk()
    {
        LogCapture log;
        DeviceManagerStandIn master(true);
        master.resend_timeout_ms = 60000;
        master.request(DEVICE_ID, 60000);
        const QByteArray reply = Frame{DEVICE_ID, firmwarePayload()}.bytes();
        master.feed(Frame{FIRMWARE, QByteArray(12, '\x07')}.bytes() + reply);
        QCOMPARE(master.written.size(), 2);
        QCOMPARE(master.replies.size(), 1);
        QCOMPARE(master.replies[0].header.arg, uint16_t(EStates::E_COMMAND_MISMATCH));
        QCOMPARE(master.msg().repliesDue(), 1);
        master.feed(reply);
        QCOMPARE(master.replies.size(), 2);
        QCOMPARE(master.replies[1].header.cmd, DEVICE_ID);
        QCOMPARE(master.replies[1].data, firmwarePayload());
        QCOMPARE(master.msg().currentState().state, EStates::FREE);
        QCOMPARE(log.count("EStates::E_COMMAND_MISMATCH"), 1);
    }

    // When the failed request's reply never comes, the resend's reply is held until the wait runs out and
    // then answers the request: no further resend, no failure.
    void resendsReplyAloneIsTakenWhenTheWaitEnds_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::newRow("stray of another command") << WrongCommand;
        QTest::newRow("start byte in noise") << Garbage;
        QTest::newRow("time-out") << Timeout;
    }

    void resendsReplyAloneIsTakenWhenTheWaitEnds()
    {
        QFETCH(Fault, fault);
        LogCapture log;
        DeviceManagerStandIn master(true);
        master.resend_timeout_ms = 60;
        master.request(DEVICE_ID, fault == Timeout ? 20 : 60000);
        QVERIFY(fail(master, fault));
        master.feed(Frame{DEVICE_ID, firmwarePayload()}.bytes());
        QCOMPARE(master.replies.size(), 1);
        QVERIFY(waitForReply());
        QCOMPARE(master.replies.size(), 2);
        QCOMPARE(master.replies[1].header.cmd, DEVICE_ID);
        QCOMPARE(master.replies[1].data, firmwarePayload());
        QCOMPARE(master.written.size(), 2);
        QCOMPARE(master.msg().resendsLeft(), uint16_t(3));
        QCOMPARE(master.msg().currentState().state, EStates::FREE);
        QVERIFY(!master.msg().isWaitingForReply());
        QCOMPARE(log.count("EStates::E_REPLY_TIMEOUT"), fault == Timeout ? 1 : 0);
    }

    // The late reply of a failed request comes near the end of the resend's wait, and the resend's own reply
    // one reply time later, after the wait as it stood. Each reply of the command starts the wait again, so
    // the resend's reply still ends this exchange instead of answering the next request.
    void replyDueAfterTheHeldOneIsWaitedFor_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::newRow("time-out, then the late reply") << Timeout;
        QTest::newRow("stray of another command") << WrongCommand;
        QTest::newRow("start byte in noise") << Garbage;
    }

    void replyDueAfterTheHeldOneIsWaitedFor()
    {
        QFETCH(Fault, fault);
        constexpr int RESEND_WAIT_MS = 600;
        constexpr int LATE_AT_MS = 400;    // the held reply, inside the resend's wait
        constexpr int RESENDS_AT_MS = 750; // the resend's reply, past the end of that wait as it stood
        LogCapture log;
        DeviceManagerStandIn master(true);
        master.resend_timeout_ms = RESEND_WAIT_MS;
        master.request(DEVICE_ID, fault == Timeout ? 20 : 60000);
        QVERIFY(fail(master, fault));
        QElapsedTimer since_resend;
        since_resend.start();
        QCOMPARE(master.written.size(), 2);

        const QByteArray answer = Frame{DEVICE_ID, firmwarePayload()}.bytes();
        TqsTest::wait(LATE_AT_MS);
        master.feed(answer);
        QCOMPARE(master.replies.size(), 1);
        TqsTest::wait(RESENDS_AT_MS - int(since_resend.elapsed()));
        QVERIFY2(since_resend.elapsed() > RESEND_WAIT_MS,
                 qPrintable(QString::number(since_resend.elapsed())));
        QCOMPARE(master.replies.size(), 1);
        QCOMPARE(master.msg().currentState().state, EStates::RECEIVE_REPLY);
        QVERIFY(master.msg().isWaitingForReply());

        master.feed(answer);
        checkAnsweredOnceThenNextOwn(master);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(master.written.size(), 3);
        QCOMPARE(log.count("reply wait ended"), 0);
    }

    // With no further reply, the held one answers the request a whole reply wait after it came, not at the
    // end of the wait it came in.
    void heldReplyWaitsAWholeReplyWait()
    {
        constexpr int RESEND_WAIT_MS = 400;
        DeviceManagerStandIn master(true);
        master.resend_timeout_ms = RESEND_WAIT_MS;
        master.request(DEVICE_ID, 20);
        QVERIFY(fail(master, Timeout));
        TqsTest::wait(RESEND_WAIT_MS / 2);
        QElapsedTimer since_held;
        since_held.start();
        master.feed(Frame{DEVICE_ID, firmwarePayload()}.bytes());
        QCOMPARE(master.replies.size(), 1);
        QVERIFY(waitForReply());
        QVERIFY2(since_held.elapsed() >= RESEND_WAIT_MS, qPrintable(QString::number(since_held.elapsed())));
        QCOMPARE(master.replies.size(), 2);
        QCOMPARE(master.replies[1].data, firmwarePayload());
        QCOMPARE(master.written.size(), 2);
        QCOMPARE(master.msg().currentState().state, EStates::FREE);
    }

    // Noise with a start byte ahead of the reply in one read: one failure and one resend, the reply behind
    // the noise is taken as the one due, and the resend's reply ends the exchange at once, without a whole
    // wait.
    void noiseAheadOfTheReplyInOneRead_data()
    {
        QTest::addColumn<QByteArray>("noise");
        QTest::addColumn<bool>("held"); // a reply is already held when the noise comes
        const QByteArray several = QByteArray::fromHex("aa01aa0304aa060708090a0b0c");
        QTest::newRow("noise") << noiseWithStartByte() << false;
        QTest::newRow("noise with several start bytes") << several << false;
        QTest::newRow("noise while a reply is held") << noiseWithStartByte() << true;
    }

    void noiseAheadOfTheReplyInOneRead()
    {
        QFETCH(QByteArray, noise);
        QFETCH(bool, held);
        LogCapture log;
        DeviceManagerStandIn master(true);
        master.resend_timeout_ms = 60000;
        master.request(DEVICE_ID, 60000);
        const QByteArray answer = Frame{DEVICE_ID, firmwarePayload()}.bytes();
        if (held) {
            QVERIFY(fail(master, WrongCommand));
            master.feed(answer);
        }
        master.feed(noise + answer);
        QCOMPARE(master.written.size(), 2);
        QCOMPARE(log.count("EStates::E_HEADER_FAILED"), held ? 0 : 1);
        if (!held) {
            QCOMPARE(master.replies.size(), 1);
            QCOMPARE(master.replies[0].header.arg, uint16_t(EStates::E_HEADER_FAILED));
            QCOMPARE(master.msg().repliesDue(), 1);
            QCOMPARE(master.msg().currentState().state, EStates::RECEIVE_REPLY);
            master.feed(answer);
        }
        checkAnsweredOnceThenNextOwn(master);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(master.written.size(), 3);
        QCOMPARE(log.count("reply timeout"), 0);
        QCOMPARE(log.count("reply wait ended"), 0);
    }

    // While a reply is held, a stray or noise is dropped without a resend; a spoilt reply of the command
    // is the one still due, used up.
    void heldReplyOutlastsAStray_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::newRow("stray of another command") << WrongCommand;
        QTest::newRow("start byte in noise") << Garbage;
        QTest::newRow("spoilt reply") << BadCrc;
        QTest::newRow("spoilt header") << BadHeader;
    }

    void heldReplyOutlastsAStray()
    {
        QFETCH(Fault, fault);
        DeviceManagerStandIn master(true);
        master.resend_timeout_ms = 60000;
        master.request(DEVICE_ID, 60000);
        QVERIFY(fail(master, WrongCommand));
        master.feed(Frame{DEVICE_ID, firmwarePayload()}.bytes());
        QCOMPARE(master.replies.size(), 1);
        switch (fault) {
        case WrongCommand:
            master.feed(Frame{FIRMWARE, firmwarePayload()}.bytes());
            break;
        case BadHeader:
            master.feed(Frame{DEVICE_ID, firmwarePayload(), 0, true}.bytes());
            break;
        case Garbage:
            master.feed(noiseWithStartByte());
            break;
        default:
            master.feed(Frame{DEVICE_ID, firmwarePayload(), 0, false, true}.bytes());
            break;
        }
        QCOMPARE(master.written.size(), 2);
        // A spoilt reply of the command is the resend's, used up: the held reply is announced.
        if (fault == BadCrc || fault == BadHeader) {
            QCOMPARE(master.replies.size(), 2);
        } else {
            QCOMPARE(master.replies.size(), 1);
            QCOMPARE(master.msg().currentState().state, EStates::RECEIVE_REPLY);
            master.feed(Frame{DEVICE_ID, firmwarePayload()}.bytes());
        }
        QCOMPARE(master.replies.size(), 2);
        QCOMPARE(master.replies[1].header.cmd, DEVICE_ID);
        QCOMPARE(master.replies[1].data, firmwarePayload());
        QCOMPARE(master.msg().resendsLeft(), uint16_t(3));
    }

    // One bad header is one failure, whether or not the resend is armed at once.
    void badHeaderIsOneFailure_data()
    {
        QTest::addColumn<bool>("resend");
        QTest::newRow("resending master") << true;
        QTest::newRow("silent master") << false;
    }

    void badHeaderIsOneFailure()
    {
        QFETCH(bool, resend);
        DeviceManagerStandIn master(resend);
        master.request(DEVICE_ID);
        master.feed(Frame{DEVICE_ID, firmwarePayload(), 0, true}.bytes());
        QCOMPARE(master.replies.size(), 1);
        QCOMPARE(master.replies[0].header.cmd, RESEND);
        QCOMPARE(master.replies[0].header.arg, uint16_t(EStates::E_HEADER_FAILED));
        QCOMPARE(master.msg().resendsLeft(), uint16_t(2));
        QCOMPARE(master.msg().currentState().state,
                 resend ? EStates::RECEIVE_REPLY : EStates::E_HEADER_FAILED);
    }

    void timeoutLogLine()
    {
        LogCapture log;
        DeviceManagerStandIn master(false);
        master.request(DEVICE_ID, 10);
        QTRY_COMPARE(master.replies.size(), 1);
        QVERIFY(log.contains(QtWarningMsg,
                             "MDeviceMessage [MDeviceMessage] reply timeout: "
                             "last_cmd=EDeviceCommands::D_GET_DEVICE_ID, frame_index=1, buffer_len=0"));
        QVERIFY(log.contains(QtWarningMsg, "MDeviceMessage [ 1 ] >> EStates::E_REPLY_TIMEOUT"));
        QCOMPARE(master.msg().currentState().state, EStates::E_REPLY_TIMEOUT);
    }

    void replyInPiecesWithinTheWaitIsTaken()
    {
        DeviceManagerStandIn master(false);
        master.request(DEVICE_ID, 300);
        const QByteArray frame = Frame{DEVICE_ID, firmwarePayload()}.bytes();
        master.feed(frame.left(5));
        TqsTest::wait(30);
        master.feed(frame.mid(5, 10));
        TqsTest::wait(30);
        QVERIFY(master.replies.isEmpty());
        master.feed(frame.mid(15));
        QCOMPARE(master.replies.size(), 1);
        QCOMPARE(master.replies[0].header.cmd, DEVICE_ID);
        // The wait ended with the frame: no time-out is pending.
        QVERIFY(!master.msg().isWaitingForReply());
        QCOMPARE(master.msg().currentState().state, EStates::FREE);
    }

    // A frame whose header arrived but whose body never completes ends in a time-out and a resend,
    // instead of leaving the exchange waiting for good. A reply of the awaited command that began is
    // that request's, used up: the resend's reply is announced at once. Of a lone start byte nothing
    // tells whose it was: the resend's reply is held until its wait ends.
    void frameCutShortTimesOut_data()
    {
        QTest::addColumn<int>("cut");
        QTest::addColumn<bool>("atOnce");
        QTest::newRow("start byte only") << 1 << false;
        QTest::newRow("header only") << 13 << true;
        QTest::newRow("body without CRC") << 13 + 12 << true;
    }

    void frameCutShortTimesOut()
    {
        QFETCH(int, cut);
        QFETCH(bool, atOnce);
        DeviceManagerStandIn master(true);
        master.resend_timeout_ms = 60;
        master.request(DEVICE_ID, 30);
        const QByteArray frame = Frame{DEVICE_ID, firmwarePayload()}.bytes();
        master.feed(frame.left(cut));
        QVERIFY(waitForReply());
        QCOMPARE(master.replies.size(), 1);
        QCOMPARE(master.replies[0].header.cmd, RESEND);
        QCOMPARE(master.replies[0].header.arg, uint16_t(EStates::E_REPLY_TIMEOUT));
        QCOMPARE(master.written.size(), 2);
        // The resent request is answered.
        master.feed(frame);
        if (!atOnce) {
            QCOMPARE(master.replies.size(), 1);
            QVERIFY(waitForReply());
        }
        QCOMPARE(master.replies.size(), 2);
        QCOMPARE(master.replies[1].header.cmd, DEVICE_ID);
        QCOMPARE(master.msg().resendsLeft(), uint16_t(3));
        QCOMPARE(master.written.size(), 2);
        master.msg().resetReceive();
    }

    // A reply after the time-out, with no resend armed, is still taken.
    void lateReply()
    {
        DeviceManagerStandIn master(false);
        master.request(DEVICE_ID, 10);
        QVERIFY(waitForReply());
        QCOMPARE(master.replies.size(), 1);
        QCOMPARE(master.replies[0].header.cmd, RESEND);
        QCOMPARE(master.written.size(), 1);
        const QByteArray frame = Frame{DEVICE_ID, firmwarePayload()}.bytes();
        master.feed(QByteArray("\x03\x04", 2));
        master.feed(frame.left(20));
        master.feed(frame.mid(20));
        QCOMPARE(master.replies.size(), 2);
        QCOMPARE(master.replies[1].header.cmd, DEVICE_ID);
        QCOMPARE(master.replies[1].data, firmwarePayload());
        QCOMPARE(master.msg().resendsLeft(), uint16_t(3));
        master.msg().resetReceive();
    }

    void lateReplyWithShortFirstChunkIsLost()
    {
        DeviceManagerStandIn master(false);
        master.request(DEVICE_ID, 10);
        QTRY_COMPARE(master.replies.size(), 1);
        const QByteArray frame = Frame{DEVICE_ID, firmwarePayload()}.bytes();
        LogCapture log;
        master.feed(frame.left(5));
        master.feed(frame.mid(5));
        QCOMPARE(master.replies.size(), 1);
        QCOMPARE(master.msg().currentState().state, EStates::E_REPLY_TIMEOUT);
        QVERIFY(log.contains(QtWarningMsg, "MDeviceMessage >> message doesn't contain FRAME_START"));
    }

    // makePacket frames only what a frame can carry, and only with a length that tells the truth.
    void makePacketChecksTheLength_data()
    {
        QTest::addColumn<int>("dataLen"); // in the header
        QTest::addColumn<int>("size");    // of the data
        QTest::addColumn<bool>("framed");
        QTest::newRow("equal") << 12 << 12 << true;
        QTest::newRow("header smaller") << 11 << 12 << false;
        QTest::newRow("header larger") << 13 << 12 << false;
        QTest::newRow("65535") << 65535 << 65535 << true;
        QTest::newRow("65536") << 0 << 65536 << false;
    }

    void makePacketChecksTheLength()
    {
        QFETCH(int, dataLen);
        QFETCH(int, size);
        QFETCH(bool, framed);
        const QByteArray data(size, '\x5a');
        TCommandHeader header(FIRMWARE, 0x0064, 0, uint16_t(dataLen));
        QByteArray frame("stale");
        LogCapture log;
        const int length = MDeviceMessage::instance().makePacket(header, data, frame, true);
        if (!framed) {
            QCOMPARE(length, 0);
            QVERIFY(frame.isEmpty());
            QCOMPARE(TCommandHeader::frameIndex(), uint16_t(0xFFFF)); // nothing stamped
            QCOMPARE(log.count(QtWarningMsg), 1);
            return;
        }
        QCOMPARE(length, 17 + size);
        QCOMPARE(frame.size(), length);
        // The emulator's own decoder takes the frame whole, with a good CRC.
        const TqsTest::EmuHeader head = TqsTest::EmuCodec::parseHeader(frame.constData() + 1);
        QCOMPARE(int(head.dataLen), size);
        QVERIFY(TqsTest::EmuCodec::isHeaderCheckValid(head));
        QCOMPARE(qFromLittleEndian<quint32>(frame.constData() + 13 + size),
                 TqsTest::EmuCodec::crc32Of(frame.mid(1, 12 + size)));
    }

    // Bytes that never make a frame are kept only up to the longest frame.
    void garbageIsKeptUpToOneFrame()
    {
        DeviceManagerStandIn master(false);
        master.request(DEVICE_ID, 60000);
        LogCapture log;
        const QByteArray chunk(4096, '\x01');
        for (int i = 0; i < 40; ++i)
            master.feed(chunk);
        master.msg().slotTimerReply();
        QCOMPARE(log.count(QtWarningMsg, QStringLiteral("buffer_len=%1").arg(MDeviceMessage::MAX_FRAME_SIZE)),
                 1);
        master.msg().resetReceive();
    }

    // A frame behind more garbage than a frame's worth, in the same chunk, is still taken.
    void frameBehindAFloodIsTaken()
    {
        DeviceManagerStandIn master(false);
        master.request(DEVICE_ID, 60000);
        const QByteArray garbage(MDeviceMessage::MAX_FRAME_SIZE + 100, '\x01');
        master.feed(garbage + Frame{DEVICE_ID, firmwarePayload()}.bytes());
        QCOMPARE(master.replies.size(), 1);
        QCOMPARE(master.replies[0].header.cmd, DEVICE_ID);
        QCOMPARE(master.replies[0].data, firmwarePayload());
    }

    // The wait never ends early: a coarse timer may fire 5 % before its interval.
    void replyWaitIsNeverShort()
    {
        DeviceManagerStandIn master(false);
        for (int round = 0; round < 3; ++round) {
            QElapsedTimer clock;
            clock.start();
            master.request(DEVICE_ID, 200);
            QVERIFY(waitForReply());
            QVERIFY2(clock.elapsed() >= 200, qPrintable(QString::number(clock.elapsed())));
        }
        master.msg().resetReceive();
    }

    void resetReceiveForgetsTheExchange()
    {
        DeviceManagerStandIn master(false);
        master.request(DEVICE_ID, 10);
        master.feed(Frame{DEVICE_ID, firmwarePayload()}.bytes().left(20));
        master.msg().resetReceive();
        QCOMPARE(master.msg().currentState().state, EStates::FREE);
        QCOMPARE(master.msg().reply().header, TCommandHeader());
        QVERIFY(master.msg().reply().data.isEmpty());
        QVERIFY(!master.msg().isWaitingForReply());
        QVERIFY(master.replies.isEmpty());
        // Nothing is awaited any more: even a matching frame in a fresh wait is another command.
        master.msg().changeState(TState(EStates::RECEIVE_REPLY, {5000}));
        master.feed(Frame{DEVICE_ID, firmwarePayload()}.bytes());
        QCOMPARE(master.replies.size(), 1);
        QCOMPARE(master.replies[0].header.arg, uint16_t(EStates::E_COMMAND_MISMATCH));
        master.msg().resetReceive();
    }
};

QTEST_GUILESS_MAIN(TestMDeviceMessage)
#include "tst_mdevicemessage.moc"
