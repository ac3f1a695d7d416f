// The application's frame codec and message manager against the instrument emulator, whose codec
// shares no code with them: requests the application frames are decoded and answered by the
// emulator, and the emulator's replies, with and without its faults, are reassembled by the
// application.
#include "core/common/EnumPrinter.h"
#include "core/managers/MDeviceMessage.h"
#include "core/managers/dm/CommandQueue.h"
#include "core/managers/dm/EDeviceCommands.h"
#include "support/DeviceLinkInit.h"
#include "support/DeviceManagerStandIn.h"
#include "support/EmuDut.h"
#include "support/EmuEngine.h"
#include "support/EmuFrameDecoder.h"
#include "support/EmuSampleFrames.h"
#include "support/EmuTwoPortDialect.h"
#include "support/InstrumentEmulator.h"
#include "support/LogCapture.h"
#include "support/RecordingBoxPresenter.h"

#include <QSerialPort>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>

using namespace TqsTest;
using namespace TqsTest::EmuCodec;
using ZData::cmdCode;
using ZData::EDeviceCommands;
using ZData::MDeviceMessage;
using ZData::TCommandHeader;
using ZData::TDeviceReply;
using ZData::DM::CommandQueue;
using ZData::DMM::EStates;
using ZData::DMM::TState;
using TwoPort = TqsTest::EmuTwoPortDialect;

Q_DECLARE_METATYPE(TqsTest::EmuFault)

namespace {

const uint16_t DEVICE_ID = cmdCode(EDeviceCommands::D_GET_DEVICE_ID);
const uint16_t DEVICE_TYPE = cmdCode(EDeviceCommands::D_GET_DEVICE_TYPE);
const uint16_t FIRMWARE = cmdCode(EDeviceCommands::D_GET_FIRMWARE_VERSION);
const uint16_t OPTIONS = cmdCode(EDeviceCommands::D_GET_OPTIONS);
const uint16_t SCAN = cmdCode(EDeviceCommands::DA_GET_SCAN_DATA);
const uint16_t CW_MODE = cmdCode(EDeviceCommands::SET_CW_MODE);
const uint16_t KEEP_ALIVE = cmdCode(EDeviceCommands::KEEP_ALIVE);
const uint16_t RESEND = cmdCode(EDeviceCommands::O_RESEND_PACKET_FROM_DEVICE);
const uint16_t DISCONNECT = cmdCode(EDeviceCommands::DISCONNECT);

constexpr quint16 TYPE_CODE = 100;
constexpr int LONG_TIMEOUT_MS = 60000;
constexpr int WAIT_MS = 5000;

// The emulated device's identity in every test; 0xAA inside the ID puts start bytes into a payload.
void configure(EmuEngine& engine)
{
    engine.setIdWords(0x01020304, 0xAABBCCDD, 4000000000U);
    engine.setFirmware(2, 11, -1);
}

QByteArray words(std::initializer_list<quint32> values)
{
    QByteArray out;
    for (quint32 v : values)
        appendU32(out, v);
    return out;
}

QByteArray idPayload()
{
    return words({0x01020304, 0xAABBCCDD, 4000000000U});
}

QByteArray firmwarePayload()
{
    return words({2, 11, 0xFFFFFFFF});
}

QByteArray optionsPayload()
{
    return QByteArrayLiteral("SR=1000000,6200000000;BW=0.1,1,10,100;PR=10;PC=255");
}

// What a two-port instrument measures for that slice on the channel (0 both, 1 S11, 2 S21), from
// the model of the device under test the emulator starts with.
QByteArray scanPayload(quint8 bandwidth, const QVector<quint64>& hz, int channel)
{
    const EmuDut dut;
    QByteArray out;
    appendF32(out, float(hz.size()));
    appendF32(out, float(bandwidth));
    for (quint64 f : hz) {
        QVector<EmuComplex> values;
        if (channel != 2)
            values << dut.measuredS11(double(f));
        if (channel != 1)
            values << dut.measuredS21(double(f));
        for (const EmuComplex& v : qAsConst(values)) {
            appendF32(out, float(v.real()));
            appendF32(out, float(v.imag()));
        }
    }
    return out;
}

QByteArray payloadOf(uint16_t cmd)
{
    if (cmd == DEVICE_ID)
        return idPayload();
    if (cmd == FIRMWARE)
        return firmwarePayload();
    if (cmd == OPTIONS)
        return optionsPayload();
    return {};
}

EmuHeader emuHeaderOf(const TCommandHeader& h)
{
    EmuHeader e;
    e.cmd = h.cmd;
    e.frameIndex = h.frame_index;
    e.fullType = h.device_fulltype;
    e.arg = h.arg;
    e.dataLen = h.data_len;
    e.hdrCheck = h.hdr_check;
    return e;
}

TCommandHeader appHeaderOf(const EmuHeader& e)
{
    return TCommandHeader(e.cmd, e.fullType, e.arg, e.dataLen, e.frameIndex, e.hdrCheck);
}

// Makes the next stamp carry this frame index.
void setNextFrameIndex(uint16_t index)
{
    TCommandHeader::resetFrameIndex();
    for (uint32_t i = 0; i < index; ++i)
        TCommandHeader::nextFrameIndex();
}

QList<QByteArray> cut(const QByteArray& bytes, int size)
{
    QList<QByteArray> pieces;
    for (int at = 0; at < bytes.size(); at += size)
        pieces << bytes.mid(at, size);
    return pieces;
}

// The emulated instrument on an in-process line: every frame the application writes goes through
// the emulator's stream decoder and engine at once; the reply bytes wait on the line, in the
// pieces the engine planned, until the test delivers them.
struct Line {
    explicit Line(EmuEngine& engine) : engine(engine) {}

    void write(const QByteArray& frame)
    {
        decoder.feed(frame);
        EmuFrame request;
        while (decoder.next(request)) {
            requests.append(request);
            const EmuReplyPlan plan = engine.respond(request);
            for (const TimedBytes& piece : plan.pieces)
                pending.append(piece.bytes);
        }
    }

    // Hands every pending piece to processData, re-cut into chunks of `chunk` bytes when it is
    // not 0; pieces written meanwhile (replies to resends) follow in order.
    void deliver(int chunk = 0)
    {
        while (!pending.isEmpty()) {
            const QByteArray piece = pending.takeFirst();
            for (const QByteArray& part : chunk > 0 ? cut(piece, chunk) : QList<QByteArray>{piece})
                MDeviceMessage::instance().processData(part);
        }
    }

    EmuEngine& engine;
    EmuFrameDecoder decoder;
    QList<EmuFrame> requests;  // as the emulator decoded them
    QList<QByteArray> pending; // reply bytes not delivered yet
};

// The first frame the emulator's decoder cuts out of the bytes.
bool decodeOne(const QByteArray& bytes, EmuFrame& frame)
{
    EmuFrameDecoder decoder;
    decoder.feed(bytes);
    return decoder.next(frame);
}

bool waitForReply()
{
    QSignalSpy spy(&MDeviceMessage::instance(), &MDeviceMessage::signalGotReply);
    return spy.wait(WAIT_MS);
}

} // namespace

class TestEmulatorCrossCheck : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        _boxes = RecordingBoxPresenter::install();
        QVERIFY(initDeviceLink(LinkPart::QueueAndMessages));
    }

    void cleanupTestCase() { QCOMPARE(_boxes->count(), 0); }

    void init()
    {
        MDeviceMessage::instance().resetReceive();
        CommandQueue::instance().clear();
        TCommandHeader::resetFrameIndex();
        _engine = std::make_unique<EmuEngine>(TYPE_CODE);
        configure(*_engine);
    }

    // A failed test can leave elements whose senders point at its locals.
    void cleanup()
    {
        CommandQueue::instance().clear();
        MDeviceMessage::instance().resetReceive();
    }

    // Both codecs give the same bytes for the same header and data, judge the header check the
    // same way (the carry folded once, also where a second carry is lost) and find the same frames.
    void framesAreByteIdentical_data()
    {
        QTest::addColumn<quint16>("cmd");
        QTest::addColumn<quint16>("full_type");
        QTest::addColumn<quint16>("arg");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("index"); // frame index the stamp gives
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QByteArray>("golden"); // the frame as written down, or empty

        QTest::newRow("first device ID request") << DEVICE_ID << quint16(0xFFFF) << quint16(0) << QByteArray()
                                                 << 0 << true << EmuSampleFrames::ID_REQUEST;
        QTest::newRow("device ID request after a reply wait")
            << DEVICE_ID << quint16(0xFFFF) << quint16(0) << QByteArray() << 2 << true
            << EmuSampleFrames::ID_REQUEST_2;
        QTest::newRow("keep-alive") << KEEP_ALIVE << quint16(0xFFFF) << quint16(0) << QByteArray() << 1
                                    << true << EmuSampleFrames::KEEP_ALIVE;
        QTest::newRow("scan slice") << SCAN << quint16(0x0064) << quint16(2)
                                    << TwoPort::makeScanRequest(3, TwoPort::frequencyGrid(3)) << 0x1234
                                    << true << QByteArray();
        QTest::newRow("frame index 0xFFFF")
            << FIRMWARE << quint16(0x1064) << quint16(0) << QByteArray() << 0xFFFF << true << QByteArray();
        QTest::newRow("sum 0xFFFF, check word 0")
            << quint16(0xFFFF) << quint16(0) << quint16(0) << QByteArray() << 0 << true << QByteArray();
        QTest::newRow("one carry") << quint16(0xFFFF) << quint16(0) << quint16(1) << QByteArray() << 0 << true
                                   << QByteArray();
        QTest::newRow("all words 0xFFFF") << quint16(0xFFFF) << quint16(0xFFFF) << quint16(0xFFFF)
                                          << QByteArray() << 0xFFFF << true << QByteArray();
        QTest::newRow("second carry, smallest sum")
            << quint16(0xFFFF) << quint16(0xFFFF) << quint16(1) << QByteArray() << 0 << false << QByteArray();
        QTest::newRow("second carry with data") << quint16(0xFFFF) << quint16(0xFFFF) << quint16(0xFFFF)
                                                << QByteArray(1, '\x42') << 0 << false << QByteArray();
    }

    void framesAreByteIdentical()
    {
        QFETCH(quint16, cmd);
        QFETCH(quint16, full_type);
        QFETCH(quint16, arg);
        QFETCH(QByteArray, data);
        QFETCH(int, index);
        QFETCH(bool, valid);
        QFETCH(QByteArray, golden);

        setNextFrameIndex(uint16_t(index));
        TCommandHeader header(cmd, full_type, arg, uint16_t(data.size()));
        QByteArray frame;
        const uint16_t length = MDeviceMessage::instance().makePacket(header, data, frame, false);
        QCOMPARE(int(length), 17 + data.size());
        QCOMPARE(int(header.frame_index), index);
        QCOMPARE(header.hdr_check, headerCheck(emuHeaderOf(header)));
        QCOMPARE(header.isValid(), valid);
        QCOMPARE(isHeaderCheckValid(emuHeaderOf(header)), valid);

        // Application to emulator: the same bytes, and a frame exactly when the header is valid.
        EmuHeader emu = emuHeaderOf(header);
        QCOMPARE(frame.toHex(' '), encodeFrame(emu, data).toHex(' '));
        emu.hdrCheck = 0;
        QCOMPARE(frame.toHex(' '), buildFrame(emu, data).toHex(' '));
        if (!golden.isEmpty())
            QCOMPARE(frame.toHex(' '), golden.toHex(' '));
        EmuFrame decoded;
        QCOMPARE(decodeOne(frame, decoded), valid);
        if (valid) {
            QVERIFY(decoded.crcValid);
            QCOMPARE(appHeaderOf(decoded.header), header);
            QCOMPARE(decoded.data, data);
        }

        // Emulator to application: the header read back, its check and the CRC.
        const QByteArray emu_frame = buildFrame(emuHeaderOf(header), data);
        TCommandHeader read;
        QVERIFY(MDeviceMessage::readHeader(emu_frame, read));
        QCOMPARE(read, header);
        QCOMPARE(read.isValid(), valid);
        QVERIFY(MDeviceMessage::checkFrameCrc(read, emu_frame.mid(13, data.size()), emu_frame.right(4)));
    }

    // Requests the application frames are decoded and answered by the emulator's engine; the
    // replies, whole or in chunks, reach signalGotReply with the emulator's header and payload.
    void requestsAndReplies_data()
    {
        QTest::addColumn<quint16>("cmd");
        QTest::addColumn<quint16>("arg");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("boot_loader");
        QTest::addColumn<int>("chunk"); // 0: the reply in one piece
        QTest::addColumn<QByteArray>("payload");

        const QVector<quint64> three = TwoPort::frequencyGrid(3);
        const QVector<quint64> full = TwoPort::frequencyGrid(255, 1000000, 20000000);
        const QVector<quint64> widest = TwoPort::frequencyGrid(253, 1000000, 20000000);
        QTest::newRow("device ID") << DEVICE_ID << quint16(0) << QByteArray() << false << 0 << idPayload();
        QTest::newRow("device ID, byte by byte")
            << DEVICE_ID << quint16(0) << QByteArray() << false << 1 << idPayload();
        QTest::newRow("device type") << DEVICE_TYPE << quint16(0) << QByteArray() << false << 0
                                     << QByteArray();
        QTest::newRow("device type, boot loader, 7-byte chunks")
            << DEVICE_TYPE << quint16(0) << QByteArray() << true << 7 << QByteArray();
        QTest::newRow("firmware version, frame head alone first")
            << FIRMWARE << quint16(0) << QByteArray() << false << 13 << firmwarePayload();
        QTest::newRow("firmware version, boot loader")
            << FIRMWARE << quint16(0) << QByteArray() << true << 0 << firmwarePayload();
        QTest::newRow("options, 5-byte chunks")
            << OPTIONS << quint16(0) << QByteArray() << false << 5 << optionsPayload();
        QTest::newRow("scan, both channels") << SCAN << quint16(0) << TwoPort::makeScanRequest(1, three)
                                             << false << 0 << scanPayload(1, three, 0);
        QTest::newRow("scan, S11, byte by byte") << SCAN << quint16(1) << TwoPort::makeScanRequest(2, three)
                                                 << false << 1 << scanPayload(2, three, 1);
        QTest::newRow("scan, S21, full slice, 64-byte chunks")
            << SCAN << quint16(2) << TwoPort::makeScanRequest(3, full) << false << 64
            << scanPayload(3, full, 2);
        QTest::newRow("scan, both channels, widest reply")
            << SCAN << quint16(0) << TwoPort::makeScanRequest(0, widest) << false << 0
            << scanPayload(0, widest, 0);
    }

    void requestsAndReplies()
    {
        QFETCH(quint16, cmd);
        QFETCH(quint16, arg);
        QFETCH(QByteArray, data);
        QFETCH(bool, boot_loader);
        QFETCH(int, chunk);
        QFETCH(QByteArray, payload);

        _engine->setBootLoader(boot_loader);
        Line line(*_engine);
        DeviceManagerStandIn bench(true, [&line](const QByteArray& frame) { line.write(frame); });
        bench.resend_timeout_ms = LONG_TIMEOUT_MS;
        bench.full_type = _engine->identity().fullType();
        bench.request(cmd, LONG_TIMEOUT_MS, arg, data);

        // The emulator took the request as the application stamped it.
        QCOMPARE(line.requests.size(), 1);
        const EmuFrame& request = line.requests.first();
        QVERIFY(request.crcValid);
        QCOMPARE(appHeaderOf(request.header), bench.stamped.first());
        QCOMPARE(request.data, data);
        QCOMPARE(_engine->requests().size(), 1);
        QCOMPARE(EmuCodec::describeRequest(_engine->requests().first()),
                 QStringLiteral("<< 0x%1 arg %2 len %3 index 0").arg(cmd, 0, 16).arg(arg).arg(data.size()));

        // The reply, as the emulator's codec sees it.
        const QByteArray bytes = line.pending.join();
        line.pending.clear();
        EmuFrame expected;
        QVERIFY(decodeOne(bytes, expected));
        QCOMPARE(expected.header.cmd, cmd);
        QCOMPARE(expected.data, payload);

        const QList<QByteArray> chunks = chunk > 0 ? cut(bytes, chunk) : QList<QByteArray>{bytes};
        for (int i = 0; i < chunks.size(); ++i) {
            QVERIFY2(bench.replies.isEmpty(), "announced before the frame was complete");
            bench.msg().processData(chunks[i]);
        }

        QCOMPARE(bench.replies.size(), 1);
        const TDeviceReply& reply = bench.replies.first();
        QCOMPARE(reply.header, appHeaderOf(expected.header));
        QCOMPARE(reply.header.cmd, cmd);
        QCOMPARE(reply.header.arg, cmd == SCAN ? arg : quint16(0));
        QCOMPARE(reply.header.frame_index, bench.stamped.first().frame_index);
        QCOMPARE(reply.header.device_fulltype, quint16((boot_loader ? 0x1000 : 0) | TYPE_CODE));
        QCOMPARE(int(reply.header.data_len), payload.size());
        QCOMPARE(reply.data, payload);
        QCOMPARE(bench.msg().currentState().state, EStates::FREE);
        QCOMPARE(bench.msg().resendsLeft(), uint16_t(3));
    }

    // Every fault knob of the emulator reaches the message manager as the failure it stands for;
    // the resend goes through the emulator again and its good reply recovers, or the third failure
    // in a row asks for a disconnect.
    void faults_data()
    {
        QTest::addColumn<QList<EmuFault>>("faults");
        QTest::addColumn<quint16>("cmd");
        QTest::addColumn<int>("chunk");    // 0: the pieces the emulator planned
        QTest::addColumn<int>("failures"); // failed exchanges in a row; 3 ends in a disconnect
        QTest::addColumn<int>("error");    // the error state of each failure
        QTest::addColumn<int>("kept");     // payload bytes of the good reply; -1: all

        const int none = -1;
        const int crc = int(EStates::E_PACKET_FAILED);
        const int header = int(EStates::E_HEADER_FAILED);
        const int mismatch = int(EStates::E_COMMAND_MISMATCH);
        const int timeout = int(EStates::E_REPLY_TIMEOUT);
        using F = EmuFault;
        using L = QList<EmuFault>;

        QTest::newRow("bad crc") << L{F::badCrc()} << DEVICE_ID << 0 << 1 << crc << -1;
        QTest::newRow("bad crc, byte by byte") << L{F::badCrc()} << DEVICE_ID << 1 << 1 << crc << -1;
        QTest::newRow("bad crc three times") << L{F::badCrc().repeat(3)} << DEVICE_ID << 0 << 3 << crc << -1;
        QTest::newRow("bad header check") << L{F::badHeaderCheck()} << DEVICE_ID << 0 << 1 << header << -1;
        QTest::newRow("bad header check, rest of the frame in later pieces")
            << L{F::badHeaderCheck(), F::split(13, 0)} << FIRMWARE << 0 << 1 << header << -1;
        QTest::newRow("bad header check twice")
            << L{F::badHeaderCheck().repeat(2)} << OPTIONS << 0 << 2 << header << -1;
        QTest::newRow("wrong command") << L{F::wrongCommand()} << DEVICE_ID << 0 << 1 << mismatch << -1;
        QTest::newRow("another command's reply")
            << L{F::wrongCommand(FIRMWARE)} << DEVICE_ID << 0 << 1 << mismatch << -1;
        QTest::newRow("wrong command three times")
            << L{F::wrongCommand().repeat(3)} << FIRMWARE << 3 << 3 << mismatch << -1;
        QTest::newRow("command the instrument refuses") << L{} << CW_MODE << 0 << 3 << mismatch << -1;
        QTest::newRow("garbage before the start byte")
            << L{F::garbage()} << DEVICE_ID << 0 << 0 << none << -1;
        QTest::newRow("garbage in a piece of its own")
            << L{F::garbage(QByteArray::fromHex("0102030405")), F::split(5, 0)} << DEVICE_ID << 0 << 0 << none
            << -1;
        QTest::newRow("split into 3-byte pieces") << L{F::split(3, 0)} << OPTIONS << 0 << 0 << none << -1;
        QTest::newRow("short payload") << L{F::shortPayload(5)} << DEVICE_ID << 0 << 0 << none << 5;
        QTest::newRow("empty payload") << L{F::shortPayload(0)} << FIRMWARE << 1 << 0 << none << 0;
        QTest::newRow("silence") << L{F::noReply()} << DEVICE_ID << 0 << 1 << timeout << -1;
        QTest::newRow("silence three times")
            << L{F::noReply().repeat(3)} << DEVICE_ID << 0 << 3 << timeout << -1;
    }

    void faults()
    {
        QFETCH(QList<EmuFault>, faults);
        QFETCH(quint16, cmd);
        QFETCH(int, chunk);
        QFETCH(int, failures);
        QFETCH(int, error);
        QFETCH(int, kept);

        bool silent = false;
        for (const EmuFault& fault : qAsConst(faults)) {
            _engine->addFault(fault);
            silent = silent || fault.kind == EmuFault::Kind::NoReply;
        }
        // After a failure that may leave the failed request's reply on its way (a time-out, another
        // command's frame), that reply is due besides the resend's: the resend's good reply is held until
        // its wait ends, since nothing tells the two apart.
        const bool held =
            failures > 0 && failures < 3 &&
            (error == int(EStates::E_COMMAND_MISMATCH) || error == int(EStates::E_REPLY_TIMEOUT));
        LogCapture log;
        Line line(*_engine);
        DeviceManagerStandIn bench(true, [&line](const QByteArray& frame) { line.write(frame); });
        bench.full_type = _engine->identity().fullType();
        // A silent instrument is waited for briefly, and so is a held reply; any other never runs into a
        // time-out here.
        bench.resend_timeout_ms = silent || held ? 50 : LONG_TIMEOUT_MS;
        bench.request(cmd, silent ? 50 : LONG_TIMEOUT_MS);

        const int exchanges = qMin(failures + 1, 3);
        for (int i = 0; silent && i < qMin(failures, 3); ++i)
            QVERIFY(waitForReply());
        line.deliver(chunk);
        if (held) {
            QCOMPARE(bench.replies.size(), exchanges - 1);
            QVERIFY(waitForReply());
        }

        // One request per exchange, each a fresh frame the emulator took as valid.
        QCOMPARE(line.requests.size(), exchanges);
        for (int i = 0; i < exchanges; ++i) {
            QVERIFY(line.requests[i].crcValid);
            QCOMPARE(line.requests[i].header.cmd, cmd);
            QCOMPARE(int(line.requests[i].header.frameIndex), 2 * i);
        }

        QCOMPARE(bench.replies.size(), exchanges);
        for (int i = 0; i < qMin(failures, 2); ++i)
            QCOMPARE(bench.replies[i].header, TCommandHeader(RESEND, 0xFFFF, uint16_t(error), 0, 0, 0));
        if (failures > 0) {
            QVERIFY(log.contains(
                QtWarningMsg,
                QStringLiteral("MDeviceMessage [ 1 ] >> %1").arg(EnumPrinter::toString(EStates(error)))));
        }
        if (failures >= 3) {
            QCOMPARE(bench.replies.last().header,
                     TCommandHeader(DISCONNECT, 0xFFFF, uint16_t(error), 0, 0, 0));
            QCOMPARE(int(bench.msg().currentState().state), error);
        } else {
            const TDeviceReply& reply = bench.replies.last();
            QByteArray payload = payloadOf(cmd);
            if (kept >= 0)
                payload.truncate(kept);
            QCOMPARE(reply.header.cmd, cmd);
            QCOMPARE(reply.header.frame_index, uint16_t(2 * failures));
            QCOMPARE(int(reply.header.data_len), payload.size());
            QCOMPARE(reply.data, payload);
            QCOMPARE(bench.msg().currentState().state, EStates::FREE);
        }
        QCOMPARE(bench.msg().resendsLeft(), uint16_t(3));
        QCOMPARE(log.count(QtWarningMsg, QStringLiteral("got data while NOT receiving")), 0);
        QVERIFY(line.pending.isEmpty());
        QCOMPARE(_engine->faultCount(), 0);
    }

    // A start-up series over the emulator's pseudo-terminal, through a real serial port and the
    // command queue: each reply finishes its element, whose successor is written inside the
    // announcement.
    void overThePseudoTerminal_data()
    {
        QTest::addColumn<QList<EmuFault>>("faults");
        QTest::addColumn<int>("first_timeout_ms");
        QTest::addColumn<int>("resends");

        QTest::newRow("plain") << QList<EmuFault>{} << LONG_TIMEOUT_MS << 0;
        QTest::newRow("every reply in 3-byte pieces 5 ms apart")
            << QList<EmuFault>{EmuFault::split(3, 5).repeat(-1)} << LONG_TIMEOUT_MS << 0;
        QTest::newRow("garbage before every reply")
            << QList<EmuFault>{EmuFault::garbage().repeat(-1)} << LONG_TIMEOUT_MS << 0;
        QTest::newRow("bad crc, then good") << QList<EmuFault>{EmuFault::badCrc()} << LONG_TIMEOUT_MS << 1;
        QTest::newRow("bad header check on the device type")
            << QList<EmuFault>{EmuFault::badHeaderCheck().forCommand(DEVICE_TYPE)} << LONG_TIMEOUT_MS << 1;
        QTest::newRow("silence, then good") << QList<EmuFault>{EmuFault::noReply()} << 100 << 1;
    }

    void overThePseudoTerminal()
    {
        QFETCH(QList<EmuFault>, faults);
        QFETCH(int, first_timeout_ms);
        QFETCH(int, resends);

        InstrumentEmulator emu(TYPE_CODE);
        configure(*emu.lock());
        for (const EmuFault& fault : qAsConst(faults))
            emu.lock()->addFault(fault);
        const QString path = emu.openPty();
        QVERIFY(!path.isEmpty());

        QSerialPort port;
        port.setPortName(path);
        QVERIFY2(port.open(QIODevice::ReadWrite), qPrintable(port.errorString()));
        TCommandHeader::resetFrameIndex();

        DeviceManagerStandIn bench(
            true, [&port](const QByteArray& frame) { QCOMPARE(port.write(frame), qint64(frame.size())); });
        // After a time-out the resend's reply is held until its wait ends: the timed-out reply may still
        // come.
        bench.resend_timeout_ms = first_timeout_ms < LONG_TIMEOUT_MS ? 300 : LONG_TIMEOUT_MS;
        bench.full_type = quint16(TYPE_CODE);
        connect(&port, &QSerialPort::readyRead, &bench,
                [&port] { MDeviceMessage::instance().processData(port.readAll()); });
        CommandQueue& queue = CommandQueue::instance();
        bench.on_delivered = [&queue] { emit queue.currentProcess()->signalFinishedWork(true); };

        const QVector<quint64> hz = TwoPort::frequencyGrid(4);
        int timeout_ms = first_timeout_ms;
        auto send = [&](const TCommandHeader& element) {
            const QByteArray data = element.cmd == SCAN ? TwoPort::makeScanRequest(2, hz) : QByteArray();
            bench.request(element.cmd, timeout_ms, element.arg, data);
            timeout_ms = LONG_TIMEOUT_MS;
        };
        const QVector<uint16_t> series{DEVICE_ID, DEVICE_TYPE, FIRMWARE, OPTIONS, SCAN};
        QSignalSpy emptied(&queue, &CommandQueue::signalBecameEmpty);
        for (uint16_t cmd : series)
            queue.enqueueWithHandler(cmd, send, 0, false);

        QVERIFY(emptied.wait(WAIT_MS));
        QVERIFY(queue.isEmpty());

        QVector<uint16_t> announced;
        QVector<TDeviceReply> good;
        for (const TDeviceReply& reply : qAsConst(bench.replies)) {
            announced << reply.header.cmd;
            if (reply.header.cmd != RESEND)
                good << reply;
        }
        QCOMPARE(announced.count(RESEND), resends);
        QCOMPARE(good.size(), series.size());
        for (int i = 0; i < series.size(); ++i) {
            const uint16_t cmd = series[i];
            QCOMPARE(good[i].header.cmd, cmd);
            QCOMPARE(good[i].header.device_fulltype, quint16(TYPE_CODE));
            QCOMPARE(good[i].data, cmd == SCAN ? scanPayload(2, hz, 0) : payloadOf(cmd));
        }

        // The emulator decoded every frame the application wrote, in order, resends included.
        const QList<EmuFrame> requests = emu.requests();
        QCOMPARE(requests.size(), bench.written.size());
        QCOMPARE(requests.size(), series.size() + resends);
        for (int i = 0; i < requests.size(); ++i) {
            QVERIFY(requests[i].crcValid);
            QCOMPARE(requests[i].header.cmd, bench.stamped[i].cmd);
            QCOMPARE(requests[i].header.frameIndex, bench.stamped[i].frame_index);
            QCOMPARE(requests[i].header.fullType, quint16(TYPE_CODE));
        }
        QCOMPARE(bench.msg().currentState().state, EStates::FREE);
        port.close();
    }

private:
    RecordingBoxPresenter* _boxes = nullptr;
    std::unique_ptr<EmuEngine> _engine;
};

QTEST_GUILESS_MAIN(TestEmulatorCrossCheck)
#include "tst_emulator_crosscheck.moc"
