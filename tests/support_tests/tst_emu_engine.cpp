/*
 * Exercises the emulated device engine through its wire format. Helper functions build request
 * frames, feed them to EmuEngine::respond and decode the bytes of the returned reply plan, so
 * commands, arguments, payloads and checksums are all checked on the frame the engine emits. The
 * tests cover the frame codec (header check word, CRC, a decoder that resynchronises, the 16-bit
 * length limit), startup replies and boot-loader state bits, injected faults and when they are
 * spent, the two-port and reflectometer dialects' scan and calibration commands, the error-term
 * model, reboot timing and firmware upload. Every test that needs an engine builds its own, so
 * tests share no state. Within a test, fault queues, reboots and uploads depend on the order of
 * the respond calls.
 */
#include "support/EmuCommands.h"
#include "support/EmuEngine.h"
#include "support/EmuFrameDecoder.h"
#include "support/EmuReflectometerDialect.h"
#include "support/EmuSampleFrames.h"
#include "support/EmuTwoPortDialect.h"

#include <QTest>
#include <zlib.h>

using namespace TqsTest;
using namespace TqsTest::EmuCodec;

// Registers EmuFault with the meta-type system so faultKnobs_data can use it as a data column and
// faultKnobs can QFETCH it.
Q_DECLARE_METATYPE(TqsTest::EmuFault)

namespace {

// Hex form of the sample ID reply. Several tests compare a whole GET_DEVICE_ID reply against it,
// including after a fault has been spent, to show the reply is byte-for-byte unchanged.
const QByteArray ID_REPLY_HEX = EmuSampleFrames::ID_REPLY.toHex();

// The frame is encoded with buildFrame and then decoded again. The result therefore carries the
// fields the decoder fills in (length, check word, crcValid), just as a received request would.
// fullType 0xFFFF matches the sample first ID request.
EmuFrame makeRequest(quint16 cmd, const QByteArray& data = {}, quint16 arg = 0, quint16 index = 0)
{
    EmuHeader header;
    header.cmd = cmd;
    header.frameIndex = index;
    header.fullType = 0xFFFF;
    header.arg = arg;
    EmuFrameDecoder decoder;
    decoder.feed(buildFrame(header, data));
    EmuFrame frame;
    decoder.next(frame);
    return frame;
}

// The single frame a reply plan carries; an empty frame with cmd 0 when there is none.
EmuFrame replyFrame(const EmuReplyPlan& plan)
{
    // Only the first frame the decoder finds is returned. Tests that expect a stray frame ahead of
    // the reply decode the plan themselves.
    EmuFrameDecoder decoder;
    decoder.feed(plan.bytes());
    EmuFrame frame;
    if (!decoder.next(frame))
        return {};
    return frame;
}

// Each value is cast through qint16 before appendU16, so negative numbers go out in two's
// complement: -1 becomes 0xFFFF. This is what lets the "VCO negative start" row send a negative
// start.
QByteArray i16s(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        appendU16(out, quint16(qint16(v)));
    return out;
}

// Thin wrappers over the two-port dialect's scan-request encoder and frequency grid, kept short
// for use in the data tables.
QByteArray scanRequest(quint8 bandwidth, const QVector<quint64>& hz)
{
    return EmuTwoPortDialect::makeScanRequest(bandwidth, hz);
}

QVector<quint64> grid(int points)
{
    return EmuTwoPortDialect::frequencyGrid(points);
}

// A complex value on the wire is two consecutive floats, real then imaginary, 8 bytes in all. This
// is why the reply offsets in the tests below step by 8.
EmuComplex complexAt(const QByteArray& data, int at)
{
    return {readF32(data, at), readF32(data, at + 4)};
}

// Compares by the magnitude of the complex difference, so the tolerance bounds the distance
// between the two points in the complex plane.
bool near(EmuComplex a, EmuComplex b, double tolerance)
{
    return std::abs(a - b) <= tolerance;
}

} // namespace

// QTest runs each private slot as a test. A slot named X_data supplies the rows for X, and X runs
// once per row.
class TestEmuEngine : public QObject {
    Q_OBJECT

private slots:
    // The sample ID request is decoded and its header checked field by field. A type-100 engine
    // must then answer with exactly the sample reply bytes, and it must log the request.
    void firstDeviceIdRequestIsAnswered()
    {
        const QByteArray wire = EmuSampleFrames::ID_REQUEST;
        EmuFrameDecoder decoder;
        decoder.feed(wire);
        EmuFrame request;
        QVERIFY(decoder.next(request));
        QVERIFY(request.crcValid);
        QCOMPARE(request.header.cmd, quint16(0xD008));
        QCOMPARE(request.header.frameIndex, quint16(0));
        QCOMPARE(request.header.fullType, quint16(0xFFFF));
        QCOMPARE(request.header.dataLen, quint16(0));

        // Type code 100 is 0x64, which is why the main-application fullType reads 0x0064
        // throughout.
        EmuEngine engine(100);
        const EmuReplyPlan plan = engine.respond(request);
        QCOMPARE(plan.outcome, EmuReplyPlan::Outcome::Reply);
        const QByteArray reply = plan.bytes();
        QCOMPARE(reply.toHex(), QByteArray(ID_REPLY_HEX));

        // Independent check of the CRC: zlib over bytes 1 .. n-4.
        const QByteArray covered = reply.mid(1, reply.size() - 5);
        // crc32(0, Z_NULL, 0) yields zlib's initial value. The digest over the covered bytes must
        // equal the trailing 32-bit word that readU32 reads from the reply.
        const uLong crc = ::crc32(::crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(covered.constData()),
                                  uInt(covered.size()));
        QCOMPARE(readU32(reply, reply.size() - 4), quint32(crc));

        // Every request handed to respond is logged, answered or not. describeRequest renders the
        // log entry as command, arg, length and frame index.
        QCOMPARE(engine.requests().size(), 1);
        QCOMPARE(EmuCodec::describeRequest(engine.requests().first()),
                 QStringLiteral("<< 0xd008 arg 0 len 0 index 0"));
    }

    // The first two rows follow the one's complement of the folded word sum. For the first, 0xD008
    // + 0xFFFF = 0x1D007; folding the carry back gives 0xD008, and its complement is 0x2FF7. For
    // the second, 0xD008 + 0x64 + 12 = 0xD078, whose complement is 0x2F87.
    void headerCheckWord_data()
    {
        QTest::addColumn<quint16>("cmd");
        QTest::addColumn<quint16>("index");
        QTest::addColumn<quint16>("fullType");
        QTest::addColumn<quint16>("dataLen");
        QTest::addColumn<quint16>("check");
        QTest::addColumn<bool>("valid");
        QTest::newRow("first id request")
            << quint16(0xD008) << quint16(0) << quint16(0xFFFF) << quint16(0) << quint16(0x2FF7) << true;
        QTest::newRow("id reply") << quint16(0xD008) << quint16(0) << quint16(0x64) << quint16(12)
                                  << quint16(0x2F87) << true;
        // Five-word sum 0x1FFFF: the check is 0xFFFF and, folding once, the frame never passes.
        QTest::newRow("second carry")
            << quint16(0xFFFF) << quint16(0xFFFF) << quint16(1) << quint16(0) << quint16(0xFFFF) << false;
    }

    void headerCheckWord()
    {
        QFETCH(quint16, cmd);
        QFETCH(quint16, index);
        QFETCH(quint16, fullType);
        QFETCH(quint16, dataLen);
        QFETCH(quint16, check);
        QFETCH(bool, valid);
        // The check word starts at zero, so headerCheck works only from the other fields. The
        // computed word is then stored and validated. Finally its low byte is flipped, and that
        // must always fail, even in the row whose correct word does not pass.
        EmuHeader header{cmd, index, fullType, 0, dataLen, 0};
        QCOMPARE(headerCheck(header), check);
        header.hdrCheck = check;
        QCOMPARE(isHeaderCheckValid(header), valid);
        header.hdrCheck = quint16(check ^ 0x00FF);
        QVERIFY(!isHeaderCheckValid(header));
    }

    // The stream holds four junk bytes, one of which is the 0xAA start byte that begins every
    // frame here. Then come a copy of the reply with a damaged header, the intact reply, and a
    // copy with a damaged CRC. The decoder must skip the false start and the whole broken-header
    // frame, return the intact frame, and still return the bad-CRC frame with crcValid cleared.
    void decoderFindsFramesInNoise()
    {
        const QByteArray frame = QByteArray::fromHex(ID_REPLY_HEX);
        QByteArray brokenHeader = frame;
        // Byte 11 is the low byte of the header check word, counting the start byte as byte 0.
        // Flipping it makes the header fail its check, so the decoder resynchronises instead of
        // reading the frame.
        brokenHeader[11] = char(brokenHeader[11] ^ 0x01);
        QByteArray badCrc = frame;
        badCrc[badCrc.size() - 1] = char(badCrc[badCrc.size() - 1] ^ 0x01);
        const QByteArray stream = QByteArray::fromHex("0102aa03") + brokenHeader + frame + badCrc;

        EmuFrameDecoder decoder;
        for (char byte : stream)
            decoder.feed(QByteArray(1, byte)); // byte by byte
        EmuFrame first;
        QVERIFY(decoder.next(first));
        QVERIFY(first.crcValid);
        QCOMPARE(first.data, QByteArray::fromHex("010000000200000003000000"));
        EmuFrame second;
        QVERIFY(decoder.next(second));
        QVERIFY(!second.crcValid);
        QCOMPARE(second.header.cmd, quint16(0xD008));
        EmuFrame none;
        QVERIFY(!decoder.next(none));
        // Skipped bytes are the 4 junk bytes plus the entire broken-header frame. Zero pending
        // bytes shows that the bad-CRC frame was consumed whole rather than left in the buffer.
        QCOMPARE(decoder.skippedBytes(), 4 + brokenHeader.size());
        QCOMPARE(decoder.pendingBytes(), 0);
    }

    // Each reply echoes the request's frame index. In the boot loader, fullType becomes 0x1064 and
    // the check word changes with it. The options payload is the 11-byte text given to setOptions,
    // hence dataLen 0x000B. The refused options request comes back as command 0xEA63, with 0xD003
    // in the arg word naming what was refused.
    void startupReplies_data()
    {
        QTest::addColumn<quint16>("cmd");
        QTest::addColumn<quint16>("index");
        QTest::addColumn<bool>("bootLoader");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("firmware") << quint16(0xD002) << quint16(3) << false
                                  << QByteArray("aa02d00300640000000c008a2f010000000200000003000000ba811a84");
        QTest::newRow("type") << quint16(0xD001) << quint16(4) << false
                              << QByteArray("aa01d00400640000000000962f457caf3e");
        QTest::newRow("type in boot loader")
            << quint16(0xD001) << quint16(4) << true << QByteArray("aa01d00400641000000000961f27d0a87f");
        QTest::newRow("options") << quint16(0xD003) << quint16(9) << false
                                 << QByteArray("aa03d00900640000000b00842f53523d312c323b50433d35b9d02f1c");
        QTest::newRow("options refused in boot loader")
            << quint16(0xD003) << quint16(9) << true << QByteArray("aa63ea0900641003d000002b354cae4b01");
    }

    void startupReplies()
    {
        QFETCH(quint16, cmd);
        QFETCH(quint16, index);
        QFETCH(bool, bootLoader);
        QFETCH(QByteArray, expected);
        EmuEngine engine(100);
        engine.setOptions(QStringLiteral("SR=1,2;PC=5"));
        engine.setBootLoader(bootLoader);
        QCOMPARE(engine.respond(makeRequest(cmd, {}, 0, index)).bytes().toHex(), expected);
    }

    // fullType places the state bits above the 12-bit type: state 1 with type 0x64 gives 0x1064,
    // state 8 gives 0x8064, and state 0xF with type 0 gives 0xF000.
    void stateBits_data()
    {
        QTest::addColumn<quint16>("type");
        QTest::addColumn<quint8>("state");
        QTest::addColumn<quint16>("fullType");
        QTest::addColumn<bool>("bootLoader");
        QTest::newRow("main application") << quint16(100) << quint8(0) << quint16(0x0064) << false;
        QTest::newRow("boot loader") << quint16(100) << quint8(1) << quint16(0x1064) << true;
        QTest::newRow("top state bit") << quint16(100) << quint8(8) << quint16(0x8064) << true;
        QTest::newRow("all state bits, type 0") << quint16(0) << quint8(0xF) << quint16(0xF000) << true;
    }

    // Any non-zero state bits mean the boot loader: it reports the word and refuses the options.
    void stateBits()
    {
        QFETCH(quint16, type);
        QFETCH(quint8, state);
        QFETCH(quint16, fullType);
        QFETCH(bool, bootLoader);
        EmuEngine engine(type);
        engine.setStateBits(state);
        QCOMPARE(engine.identity().fullType(), fullType);
        // The combined word must appear both in identity() and in the header of the
        // GET_DEVICE_TYPE reply.
        QCOMPARE(replyFrame(engine.respond(makeRequest(EmuCmd::GET_DEVICE_TYPE))).header.fullType, fullType);
        QCOMPARE(replyFrame(engine.respond(makeRequest(EmuCmd::GET_OPTIONS))).header.cmd,
                 bootLoader ? EmuCmd::ERROR_UNDEFINED_COMMAND : EmuCmd::GET_OPTIONS);
    }

    // The type code picks the dialect, and with it the SR range in the options text. Changing the
    // type on a live engine must switch the options at once.
    void dialectOptionsByType()
    {
        EmuEngine engine(23);
        QVERIFY(engine.options().contains(QLatin1String("SR=1000000,4400000000")));
        engine.setTypeCode(100);
        QVERIFY(engine.options().contains(QLatin1String("SR=1000000,6200000000")));
        engine.setTypeCode(104);
        QVERIFY(engine.options().contains(QLatin1String("SR=24000000,12000000000")));
        engine.setTypeCode(140); // no dialect of its own
        QVERIFY(engine.options().isEmpty());
        // Without a dialect, scan commands fall through to the undefined-command error.
        QCOMPARE(replyFrame(engine.respond(makeRequest(EmuCmd::GET_SCAN_DATA))).header.cmd,
                 EmuCmd::ERROR_UNDEFINED_COMMAND);
    }

    // A frame's length word is 16 bits: the builder and the debug scan refuse what cannot fit.
    void framesNeverExceedTheLengthWord_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("framed");
        QTest::newRow("65535") << 65535 << true;
        QTest::newRow("65536") << 65536 << false;
    }

    void framesNeverExceedTheLengthWord()
    {
        QFETCH(int, size);
        QFETCH(bool, framed);
        EmuHeader header;
        header.cmd = EmuCmd::GET_DEVICE_ID;
        // 65535 is the largest value the 16-bit length word can hold. For 65536, buildFrame
        // returns an empty array rather than a frame with a wrapped length.
        const QByteArray frame = buildFrame(header, QByteArray(size, '\x11'));
        if (!framed) {
            QVERIFY(frame.isEmpty());
            return;
        }
        QCOMPARE(frame.size(), HEAD_SIZE + size + CRC_SIZE);
        // parseHeader starts one byte in, past the start byte, and the stored length must equal
        // the payload size exactly.
        QCOMPARE(parseHeader(frame.constData() + 1).dataLen, quint16(size));
    }

    // A debug reply takes 12 bytes per point: 5461 × 12 = 65532 fits the length word, while 5462 ×
    // 12 = 65544 does not. The request itself, at 8 bytes per frequency, fits in both rows.
    void debugScanReplyMustFitAFrame_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("answered");
        QTest::newRow("5461 points, 65532 bytes") << 5461 << true;
        QTest::newRow("5462 points, 65544 bytes") << 5462 << false;
    }

    void debugScanReplyMustFitAFrame()
    {
        QFETCH(int, count);
        QFETCH(bool, answered);
        EmuEngine engine(100);
        // The debug request carries bare 8-byte frequencies, and the point count goes in the
        // header arg.
        QByteArray data;
        for (int i = 0; i < count; ++i)
            appendU64(data, quint64(1000000 + i));
        const EmuFrame reply =
            replyFrame(engine.respond(makeRequest(EmuCmd::GET_DEBUG_DATA, data, quint16(count))));
        if (answered) {
            QCOMPARE(reply.header.cmd, EmuCmd::GET_DEBUG_DATA);
            QCOMPARE(int(reply.header.dataLen), 12 * count);
            QVERIFY(reply.crcValid);
        } else {
            QCOMPARE(reply.header.cmd, EmuCmd::ERROR_UNDEFINED_COMMAND);
        }
    }

    // A keep-alive gets NoReplyDue with no pieces. The queued CRC fault stays in place, because
    // faults are only spent on requests that are answered.
    void keepAliveGetsNoReply()
    {
        EmuEngine engine;
        engine.addFault(EmuFault::badCrc());
        const EmuReplyPlan plan = engine.respond(makeRequest(EmuCmd::KEEP_ALIVE));
        QCOMPARE(plan.outcome, EmuReplyPlan::Outcome::NoReplyDue);
        QVERIFY(plan.pieces.isEmpty());
        QCOMPARE(engine.faultCount(), 1); // not spent on a request without reply
        QCOMPARE(engine.requests().size(), 1);
    }

    // A request with a failed CRC is answered with command 0xEA61, an unknown command with 0xEA63.
    // In both cases the offending command sits in the arg word, and the default engine reports
    // fullType 0x0064. The log line gains "BAD CRC" only for the first row.
    void badRequestsAreAnswered_data()
    {
        QTest::addColumn<bool>("breakCrc");
        QTest::addColumn<quint16>("cmd");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<QString>("logLine");
        QTest::newRow("request CRC") << true << quint16(0xD008)
                                     << QByteArray("aa61ea0000640008d000003145f3fc54fc")
                                     << QStringLiteral("<< 0xd008 arg 0 len 0 index 0 BAD CRC");
        QTest::newRow("unknown command")
            << false << quint16(0xFACE) << QByteArray("aa63ea00006400cefa0000691a593319d5")
            << QStringLiteral("<< 0xface arg 0 len 0 index 0");
    }

    void badRequestsAreAnswered()
    {
        QFETCH(bool, breakCrc);
        QFETCH(quint16, cmd);
        QFETCH(QByteArray, expected);
        QFETCH(QString, logLine);
        EmuFrame request = makeRequest(cmd);
        // makeRequest always produces a valid CRC, so the flag is cleared by hand to simulate a
        // damaged request.
        request.crcValid = !breakCrc;
        EmuEngine engine;
        QCOMPARE(engine.respond(request).bytes().toHex(), expected);
        QCOMPARE(engine.requests().first().crcValid, !breakCrc);
        QCOMPARE(describeRequest(engine.requests().first()), logLine);
    }

    // Each fault applies to a single GET_DEVICE_ID reply. wrongCommand and shortPayload recompute
    // the check word for the altered header (0xD001 + 0x64 + 12 gives 0x2F8E; 0xD008 + 0x64 + 8
    // gives 0x2F8B), and shortPayload keeps only the first 8 payload bytes. In the second garbage
    // row, 0xAA comes out as 0x00. late, split and absurdCount leave the bytes untouched.
    void faultKnobs_data()
    {
        QTest::addColumn<EmuFault>("fault");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("bad CRC") << EmuFault::badCrc()
                                 << QByteArray("aa08d00000640000000c00872f010000000200000003000000ef5351fe");
        QTest::newRow("bad header check")
            << EmuFault::badHeaderCheck()
            << QByteArray("aa08d00000640000000c00782f0100000002000000030000004144263e");
        QTest::newRow("wrong command")
            << EmuFault::wrongCommand(0xD001)
            << QByteArray("aa01d00000640000000c008e2f010000000200000003000000c90ad0fc");
        QTest::newRow("short payload")
            << EmuFault::shortPayload(8) << QByteArray("aa08d000006400000008008b2f010000000200000022822798");
        QTest::newRow("garbage") << EmuFault::garbage() << QByteArray("0055ff1337") + ID_REPLY_HEX;
        QTest::newRow("garbage never holds the start byte")
            << EmuFault::garbage(QByteArray::fromHex("aa01")) << QByteArray("0001") + ID_REPLY_HEX;
        QTest::newRow("no reply") << EmuFault::noReply() << QByteArray();
        QTest::newRow("late") << EmuFault::late(250) << QByteArray(ID_REPLY_HEX);
        QTest::newRow("split") << EmuFault::split(7, 40) << QByteArray(ID_REPLY_HEX);
        QTest::newRow("count on a reply without one") << EmuFault::absurdCount() << QByteArray(ID_REPLY_HEX);
    }

    void faultKnobs()
    {
        QFETCH(EmuFault, fault);
        QFETCH(QByteArray, expected);
        EmuEngine engine(100);
        engine.addFault(fault);
        const EmuReplyPlan plan = engine.respond(makeRequest(EmuCmd::GET_DEVICE_ID));
        QCOMPARE(plan.bytes().toHex(), expected);
        QCOMPARE(plan.outcome,
                 expected.isEmpty() ? EmuReplyPlan::Outcome::Withheld : EmuReplyPlan::Outcome::Reply);

        // Timing is checked per kind. The reply is 13 header bytes + 12 payload + 4 CRC = 29
        // bytes, so split(7, 40) yields pieces of 7, 7, 7, 7 and 1. Only the first goes out
        // without the gap.
        switch (fault.kind) {
        case EmuFault::Kind::Late:
            QCOMPARE(plan.pieces.size(), 1);
            QCOMPARE(plan.pieces.first().delayMs, 250);
            break;
        case EmuFault::Kind::Split:
            QCOMPARE(plan.pieces.size(), 5); // 29 bytes in pieces of 7
            QCOMPARE(plan.pieces.first().delayMs, 0);
            for (int i = 1; i < plan.pieces.size(); ++i) {
                QCOMPARE(plan.pieces[i].delayMs, 40);
                QCOMPARE(plan.pieces[i - 1].bytes.size(), 7);
            }
            break;
        default:
            QCOMPARE(plan.pieces.size(), expected.isEmpty() ? 0 : 1);
        }

        // The fault was spent: the next reply is clean.
        if (fault.kind != EmuFault::Kind::AbsurdCount) {
            QCOMPARE(engine.faultCount(), 0);
            QCOMPARE(engine.respond(makeRequest(EmuCmd::GET_DEVICE_ID)).bytes().toHex(),
                     QByteArray(ID_REPLY_HEX));
        }
    }

    // A refusing fault answers with the undefined-command error naming the command, and the request is
    // not carried out: the slot a refused range write names stays empty, the next write fills it.
    void refusedRequestIsNotCarriedOut()
    {
        // Type 8 selects the reflectometer dialect. The range write's header arg, 2, names the
        // slot that makeRangeWrite fills.
        EmuEngine engine(8);
        engine.addFault(EmuFault::refuse().forCommand(EmuCmd::WRITE_CALIB_RANGE));
        const EmuFrame write =
            makeRequest(EmuCmd::WRITE_CALIB_RANGE, EmuReflectometerDialect::makeRangeWrite(1000, 2000, 2), 2);
        const EmuFrame refused = replyFrame(engine.respond(write));
        QCOMPARE(refused.header.cmd, EmuCmd::ERROR_UNDEFINED_COMMAND);
        QCOMPARE(refused.header.arg, EmuCmd::WRITE_CALIB_RANGE);
        // The refusal must leave the slot untouched and spend the one-shot fault. The identical
        // write then succeeds and creates the slot.
        QVERIFY(engine.reflectometer()->calibrationSlot(2) == nullptr);
        QCOMPARE(engine.faultCount(), 0);
        QCOMPARE(replyFrame(engine.respond(write)).header.cmd, EmuCmd::WRITE_CALIB_RANGE);
        QVERIFY(engine.reflectometer()->calibrationSlot(2) != nullptr);
    }

    // The firmware CRC fault is tied to its command and holds for two replies. The other three
    // faults apply to whatever reply comes next.
    void faultsCombineAndCount()
    {
        EmuEngine engine(100);
        engine.addFault(EmuFault::badCrc().forCommand(EmuCmd::GET_FIRMWARE_VERSION).repeat(2));
        engine.addFault(EmuFault::garbage(QByteArray::fromHex("01")));
        engine.addFault(EmuFault::split(10, 5));
        engine.addFault(EmuFault::late(30));

        // The ID reply takes garbage, split and delay, but not the CRC fault of another command.
        EmuReplyPlan plan = engine.respond(makeRequest(EmuCmd::GET_DEVICE_ID));
        // One garbage byte plus the 29-byte reply gives 30 bytes, which split into pieces of 10
        // makes three. The first piece carries the late delay of 30 and the later pieces the split
        // gap of 5. Only the firmware fault remains.
        QCOMPARE(plan.bytes(), QByteArray::fromHex("01") + QByteArray::fromHex(ID_REPLY_HEX));
        QCOMPARE(plan.pieces.size(), 3);
        QCOMPARE(plan.pieces.first().delayMs, 30);
        QCOMPARE(plan.pieces.last().delayMs, 5);
        QCOMPARE(engine.faultCount(), 1);

        for (int i = 0; i < 3; ++i) {
            const EmuFrame reply = replyFrame(engine.respond(makeRequest(EmuCmd::GET_FIRMWARE_VERSION)));
            // With repeat(2), the first two firmware replies have bad CRCs and the third is clean,
            // after which the queue is empty.
            QCOMPARE(reply.crcValid, i == 2);
        }
        QCOMPARE(engine.faultCount(), 0);

        // repeat(-1) keeps the fault in force until clearFaults removes it.
        engine.addFault(EmuFault::noReply().repeat(-1));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(engine.respond(makeRequest(EmuCmd::GET_DEVICE_ID)).outcome,
                     EmuReplyPlan::Outcome::Withheld);
        engine.clearFaults();
        QCOMPARE(engine.respond(makeRequest(EmuCmd::GET_DEVICE_ID)).outcome, EmuReplyPlan::Outcome::Reply);
    }

    void strayReply_data()
    {
        QTest::addColumn<quint16>("asked");
        QTest::addColumn<quint16>("strayCmd");
        QTest::newRow("firmware version ahead of the ID")
            << EmuCmd::GET_DEVICE_ID << EmuCmd::GET_FIRMWARE_VERSION;
        QTest::newRow("device type ahead of the firmware version")
            << EmuCmd::GET_FIRMWARE_VERSION << EmuCmd::GET_DEVICE_TYPE;
    }

    // Only the third answered request gets a complete, valid stray frame of another command (with its
    // frame index) right before its own reply, both after the delay that every reply takes.
    void strayReply()
    {
        QFETCH(quint16, asked);
        QFETCH(quint16, strayCmd);
        EmuEngine engine(100);
        engine.addFault(EmuFault::late(300).repeat(-1));
        engine.addFault(EmuFault::stray().everyNth(3));
        // Keep-alives are interleaved between the requests. They get no reply, so they do not
        // advance the every-third counter.
        for (quint16 index = 1; index <= 4; ++index) {
            QCOMPARE(engine.respond(makeRequest(EmuCmd::KEEP_ALIVE, {}, 0, index)).outcome,
                     EmuReplyPlan::Outcome::NoReplyDue);
            const EmuReplyPlan plan = engine.respond(makeRequest(asked, {}, 0, index));
            QCOMPARE(plan.pieces.size(), 1);
            QCOMPARE(plan.pieces.first().delayMs, 300);
            EmuFrameDecoder decoder;
            decoder.feed(plan.bytes());
            EmuFrame frame;
            if (index == 3) {
                QVERIFY(decoder.next(frame));
                QVERIFY(frame.crcValid);
                QCOMPARE(frame.header.cmd, strayCmd);
                QCOMPARE(frame.header.frameIndex, index);
                QCOMPARE(frame.header.hdrCheck, headerCheck(frame.header));
                QCOMPARE(frame.header.fullType, engine.identity().fullType());
            }
            QVERIFY(decoder.next(frame));
            QVERIFY(frame.crcValid);
            QCOMPARE(frame.header.cmd, asked);
            QCOMPARE(frame.header.frameIndex, index);
            QVERIFY(!decoder.next(frame));
        }
        // The stray fault has been spent after firing once. The unlimited delay remains.
        QCOMPARE(engine.faultCount(), 1); // the delay stays
    }

    // A stray with a gap goes out by itself after the reply's delay, and the reply the gap after it.
    void strayAheadOfItsReply()
    {
        // Both pieces must each hold exactly one whole valid frame with the request's index. The
        // stray waits for the reply's delay of 300, and the reply follows after the stray's gap of
        // 120. Both faults are one-shot.
        EmuEngine engine(100);
        engine.addFault(EmuFault::late(300));
        engine.addFault(EmuFault::stray(EmuCmd::GET_FIRMWARE_VERSION, 120));
        const EmuReplyPlan plan = engine.respond(makeRequest(EmuCmd::GET_DEVICE_ID, {}, 0, 7));
        QCOMPARE(plan.pieces.size(), 2);
        const quint16 expected[2] = {EmuCmd::GET_FIRMWARE_VERSION, EmuCmd::GET_DEVICE_ID};
        const int delays[2] = {300, 120};
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(plan.pieces[i].delayMs, delays[i]);
            EmuFrameDecoder decoder;
            decoder.feed(plan.pieces[i].bytes);
            EmuFrame frame;
            QVERIFY(decoder.next(frame));
            QVERIFY(frame.crcValid);
            QCOMPARE(frame.header.cmd, expected[i]);
            QCOMPARE(frame.header.frameIndex, quint16(7));
            QVERIFY(!decoder.next(frame));
            QCOMPARE(decoder.pendingBytes(), 0);
        }
        QCOMPARE(engine.faultCount(), 0);
    }

    // Noise goes out with every second reply, in the same piece and right before it: a start byte and a
    // header of the firmware-version command whose check word fails, then the whole reply.
    void noiseAheadOfTheReply()
    {
        // everyNth(2) fires on requests 2 and 4. Because of repeat(-1) the fault is never used up,
        // which is why one fault is still queued at the end.
        EmuEngine engine(100);
        engine.addFault(EmuFault::noise().everyNth(2).repeat(-1));
        for (quint16 index = 1; index <= 4; ++index) {
            const EmuReplyPlan plan = engine.respond(makeRequest(EmuCmd::GET_DEVICE_ID, {}, 0, index));
            QCOMPARE(plan.pieces.size(), 1);
            QByteArray bytes = plan.bytes();
            if (index % 2 == 0) {
                QCOMPARE(bytes.at(0), char(0xAA));
                const EmuHeader noise = parseHeader(bytes.constData() + 1);
                QCOMPARE(noise.cmd, EmuCmd::GET_FIRMWARE_VERSION);
                QCOMPARE(noise.frameIndex, index);
                QVERIFY(!isHeaderCheckValid(noise));
                // HEAD_SIZE counts the start byte as well as the header, so this removes exactly
                // the noise. The size check below then shows that nothing trails the reply.
                bytes.remove(0, HEAD_SIZE);
            }
            // Nothing but the reply follows.
            const EmuFrame frame = EmuFrameDecoder::firstIn(bytes);
            QVERIFY(frame.crcValid);
            QCOMPARE(frame.header.cmd, EmuCmd::GET_DEVICE_ID);
            QCOMPARE(frame.header.frameIndex, index);
            QCOMPARE(bytes.size(), HEAD_SIZE + int(frame.header.dataLen) + CRC_SIZE);
        }
        QCOMPARE(engine.faultCount(), 1);
    }

    // The offset column says where each reply carries its count. The scan slice length is a float
    // at 0. The calibration data count is a float at 4, after its start. The VCO count is an int16
    // at 2, after its start. The range points are the fourth u64 (offset 24) after status, start
    // and stop. The debug count sits in the header arg. The debug row drops the two leading bytes
    // of a scan request, leaving only the frequencies.
    void absurdCounts_data()
    {
        QTest::addColumn<quint16>("cmd");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<quint16>("arg");
        QTest::addColumn<int>("offset"); // -1: the header argument
        QTest::addColumn<QString>("as");
        QTest::newRow("scan slice length")
            << EmuCmd::GET_SCAN_DATA << scanRequest(0, grid(2)) << quint16(1) << 0 << "float";
        QTest::newRow("debug scan count")
            << EmuCmd::GET_DEBUG_DATA << scanRequest(0, grid(2)).mid(2) << quint16(2) << -1 << "arg";
        QTest::newRow("calibration data count")
            << EmuCmd::READ_CALIB_DATA << i16s({0, 4, 1}) << quint16(0) << 4 << "float";
        QTest::newRow("VCO count") << EmuCmd::READ_CALIB_VCO << i16s({0, 4}) << quint16(0) << 2 << "i16";
        QTest::newRow("range points")
            << EmuCmd::READ_CALIB_RANGE << QByteArray() << quint16(0) << 24 << "u64";
    }

    void absurdCounts()
    {
        QFETCH(quint16, cmd);
        QFETCH(QByteArray, data);
        QFETCH(quint16, arg);
        QFETCH(int, offset);
        QFETCH(QString, as);
        EmuEngine engine(100);
        // The clean reply is taken first so that the spoilt one can be compared with it. The
        // absurd count must replace only the count: same command, same payload size, valid CRC,
        // and the fault spent.
        const EmuFrame clean = replyFrame(engine.respond(makeRequest(cmd, data, arg)));
        engine.addFault(EmuFault::absurdCount(30000));
        const EmuFrame spoilt = replyFrame(engine.respond(makeRequest(cmd, data, arg)));
        QVERIFY(spoilt.crcValid);
        QCOMPARE(spoilt.header.cmd, cmd);
        QCOMPARE(spoilt.data.size(), clean.data.size());
        if (as == QLatin1String("arg"))
            QCOMPARE(spoilt.header.arg, quint16(30000));
        else if (as == QLatin1String("float"))
            QCOMPARE(readF32(spoilt.data, offset), 30000.0f);
        else if (as == QLatin1String("i16"))
            QCOMPARE(readU16(spoilt.data, offset), quint16(30000));
        else
            QCOMPARE(readU64(spoilt.data, offset), quint64(30000));
        QCOMPARE(engine.faultCount(), 0);
    }

    void errorTermModel_data()
    {
        QTest::addColumn<double>("hz");
        QTest::addColumn<double>("re");
        QTest::addColumn<double>("im");
        QTest::newRow("matched, low") << 1.0e6 << 0.0 << 0.0;
        QTest::newRow("mismatch, mid") << 2.4e9 << 0.3 << -0.2;
        QTest::newRow("near open, high") << 6.0e9 << 0.95 << 0.1;
        QTest::newRow("near short") << 3.3e9 << -0.9 << 0.05;
    }

    // With ideal terms, the measured values equal the load. With typical terms, S11 follows the
    // one-port model Ed + Er·Γ/(1 − Es·Γ) and S21 is Et·T. The standards are the same model at Γ =
    // 1, −1 and 0.
    void errorTermModel()
    {
        QFETCH(double, hz);
        QFETCH(double, re);
        QFETCH(double, im);
        const EmuComplex gamma(re, im);
        const EmuComplex transmission(0.5, -0.25);
        EmuDut dut;
        dut.attachLoad([gamma](double) { return gamma; }, [transmission](double) { return transmission; });

        dut.setErrorTerms(EmuErrorTerms::ideal());
        QVERIFY(near(dut.measuredS11(hz), gamma, 1e-15));
        QVERIFY(near(dut.measuredS21(hz), transmission, 1e-15));

        dut.setErrorTerms(EmuDut::typicalTerms);
        const EmuErrorTerms t = EmuDut::typicalTerms(hz);
        const EmuComplex expected = t.ed + t.er * gamma / (1.0 - t.es * gamma);
        QVERIFY(near(dut.measuredS11(hz), expected, 1e-12));
        // The typical terms must move S11 by more than 0.01. Otherwise the formula check above
        // would pass trivially against the raw Γ.
        QVERIFY(std::abs(dut.measuredS11(hz) - gamma) > 1e-2);
        QVERIFY(near(dut.measuredS21(hz), t.et * transmission, 1e-12));

        // Standards: open, short and load follow the same formula; the through reads Et.
        QVERIFY(near(dut.measuredStandard(EmuStandard::Open, hz), t.ed + t.er / (1.0 - t.es), 1e-12));
        QVERIFY(near(dut.measuredStandard(EmuStandard::Short, hz), t.ed - t.er / (1.0 + t.es), 1e-12));
        QVERIFY(near(dut.measuredStandard(EmuStandard::Load, hz), t.ed, 1e-12));
        QVERIFY(near(dut.measuredStandard(EmuStandard::Through, hz), t.et, 1e-12));
    }

    // The factory slot and a scan of a known load together let a one-port correction recover Γ.
    void factoryCalibrationRecoversGamma()
    {
        EmuEngine engine(100);
        // Γ has magnitude 0.4 and a phase falling linearly with frequency, 1 − 2π·f·0.5 ns, like a
        // delayed reflection.
        const auto gammaOf = [](double hz) { return std::polar(0.4, 1.0 - 2.0 * M_PI * hz * 0.5e-9); };
        engine.dut().attachLoad(gammaOf);
        const EmuCalRange range = engine.twoPort()->calibrationSlot(0)->s11;

        // Samples the first two, a middle and the last two of the factory slot's 1000 points, so
        // both range edges are covered.
        for (int k : {0, 1, 499, 998, 999}) {
            EmuComplex measured[3];
            for (int array = 0; array < 3; ++array) {
                const EmuFrame reply =
                    replyFrame(engine.respond(makeRequest(EmuCmd::READ_CALIB_DATA, i16s({k, 1, array}))));
                QCOMPARE(reply.header.arg, quint16(array));
                measured[array] = complexAt(reply.data, 8);
            }
            const quint64 hz = range.frequency(k);
            const EmuFrame scan =
                replyFrame(engine.respond(makeRequest(EmuCmd::GET_SCAN_DATA, scanRequest(0, {hz}), 1)));
            const EmuComplex m = complexAt(scan.data, 8);

            const EmuComplex mo = measured[0], ms = measured[1], ml = measured[2];
            // With Γ = 1, −1 and 0 for open, short and load, the model gives Ed = Ml and solves Es
            // and Er from Mo and Ms. The correction inverts M − Ed = ErΓ/(1 − EsΓ) into Γ = (M −
            // Ed)/(Er + Es(M − Ed)). The 1e-5 tolerance allows for the float payload.
            const EmuComplex ed = ml;
            const EmuComplex es = (mo + ms - 2.0 * ed) / (mo - ms);
            const EmuComplex er = -2.0 * (mo - ed) * (ms - ed) / (mo - ms);
            const EmuComplex corrected = (m - ed) / (er + es * (m - ed));
            QVERIFY2(near(corrected, gammaOf(double(hz)), 1e-5), qPrintable(QString::number(k)));
            // The uncorrected reading must be visibly off, so recovery depends on the correction.
            QVERIFY(std::abs(m - gammaOf(double(hz))) > 1e-2);
        }
    }

    void scanReplyLayout_data()
    {
        QTest::addColumn<quint16>("channel");
        QTest::newRow("both") << quint16(0);
        QTest::newRow("S11") << quint16(1);
        QTest::newRow("S21") << quint16(2);
    }

    // The scan arg picks the channel: 0 gives S11 then S21 per point (16 bytes), while 1 or 2
    // gives one channel (8 bytes). An 8-byte prefix comes first, and its first float is the point
    // count, 3 here. The arg is echoed back.
    void scanReplyLayout()
    {
        QFETCH(quint16, channel);
        EmuEngine engine(100);
        engine.dut().attachStandard(EmuStandard::Through);
        const QVector<quint64> hz = grid(3);
        const EmuFrame reply =
            replyFrame(engine.respond(makeRequest(EmuCmd::GET_SCAN_DATA, scanRequest(2, hz), channel)));
        QCOMPARE(reply.header.cmd, EmuCmd::GET_SCAN_DATA);
        QCOMPARE(reply.header.arg, channel);
        const int perPoint = channel == 0 ? 16 : 8;
        QCOMPARE(reply.data.size(), 8 + perPoint * 3);
        QCOMPARE(readF32(reply.data, 0), 3.0f);
        for (int i = 0; i < 3; ++i) {
            int at = 8 + perPoint * i;
            if (channel != 2) {
                QVERIFY(near(complexAt(reply.data, at), engine.dut().measuredS11(double(hz[i])), 1e-6));
                at += 8;
            }
            if (channel != 1)
                QVERIFY(near(complexAt(reply.data, at), engine.dut().measuredS21(double(hz[i])), 1e-6));
        }
    }

    // The limits are point counts per channel mode. Type 23 serves 30 points for both channels and
    // 62 for one; types 100 and 107 serve 253 for both. Any served reply must also fit the
    // dialect's replyCapacity.
    void scanReplyCapacity_data()
    {
        QTest::addColumn<quint16>("type");
        QTest::addColumn<quint16>("channel");
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("served");
        // One point more than the slices the application cuts for the type is refused.
        QTest::newRow("23 both 30") << quint16(23) << quint16(0) << 30 << true;
        QTest::newRow("23 both 31") << quint16(23) << quint16(0) << 31 << false;
        QTest::newRow("23 one 62") << quint16(23) << quint16(1) << 62 << true;
        QTest::newRow("23 one 63") << quint16(23) << quint16(2) << 63 << false;
        QTest::newRow("100 both 253") << quint16(100) << quint16(0) << 253 << true;
        QTest::newRow("100 both 254") << quint16(100) << quint16(0) << 254 << false;
        QTest::newRow("100 one 255") << quint16(100) << quint16(1) << 255 << true;
        QTest::newRow("107 both 253") << quint16(107) << quint16(0) << 253 << true;
        QTest::newRow("107 both 254") << quint16(107) << quint16(0) << 254 << false;
        QTest::newRow("107 two 255") << quint16(107) << quint16(2) << 255 << true;
    }

    void scanReplyCapacity()
    {
        QFETCH(quint16, type);
        QFETCH(quint16, channel);
        QFETCH(int, points);
        QFETCH(bool, served);
        EmuEngine engine(type);
        const EmuFrame reply = replyFrame(
            engine.respond(makeRequest(EmuCmd::GET_SCAN_DATA, scanRequest(0, grid(points)), channel)));
        QCOMPARE(reply.header.cmd, served ? EmuCmd::GET_SCAN_DATA : EmuCmd::ERROR_UNDEFINED_COMMAND);
        if (served)
            QVERIFY(reply.data.size() <= engine.twoPort()->replyCapacity());
        else
            QCOMPARE(reply.header.arg, EmuCmd::GET_SCAN_DATA);
    }

    // Each row breaks one rule. The "past" rows exceed their totals: 3000 + 258 > 2037 + 1220 VCO
    // entries, and 900 + 101 > 1000 points. The "part above" rows exceed the per-request maximums
    // of 2037 and 508. Data arrays run 0 to 3. Slot 5 is empty. A range read takes no payload.
    // left(10) keeps only one of two frequencies. The debug row announces 2 points with data for
    // one.
    void malformedRequestsAreRefused_data()
    {
        QTest::addColumn<quint16>("cmd");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<quint16>("arg");
        QTest::newRow("scan without points")
            << EmuCmd::GET_SCAN_DATA << QByteArray::fromHex("0000") << quint16(0);
        QTest::newRow("scan count above its data")
            << EmuCmd::GET_SCAN_DATA << scanRequest(0, grid(2)).left(10) << quint16(0);
        QTest::newRow("scan channel 3") << EmuCmd::GET_SCAN_DATA << scanRequest(0, grid(2)) << quint16(3);
        QTest::newRow("debug count above its data")
            << EmuCmd::GET_DEBUG_DATA << QByteArray(8, '\0') << quint16(2);
        QTest::newRow("VCO past the tables") << EmuCmd::READ_CALIB_VCO << i16s({3000, 258}) << quint16(0);
        QTest::newRow("VCO negative start") << EmuCmd::READ_CALIB_VCO << i16s({-1, 4}) << quint16(0);
        QTest::newRow("VCO of an empty slot") << EmuCmd::READ_CALIB_VCO << i16s({0, 4}) << quint16(5);
        QTest::newRow("VCO part above 2037") << EmuCmd::READ_CALIB_VCO << i16s({0, 2038}) << quint16(0);
        QTest::newRow("range request with data") << EmuCmd::READ_CALIB_RANGE << i16s({0}) << quint16(0);
        QTest::newRow("data past the range") << EmuCmd::READ_CALIB_DATA << i16s({900, 101, 0}) << quint16(0);
        QTest::newRow("data array 4") << EmuCmd::READ_CALIB_DATA << i16s({0, 1, 4}) << quint16(0);
        QTest::newRow("data part above 508") << EmuCmd::READ_CALIB_DATA << i16s({0, 509, 1}) << quint16(0);
        QTest::newRow("data of an empty slot") << EmuCmd::READ_CALIB_DATA << i16s({0, 1, 0}) << quint16(5);
    }

    void malformedRequestsAreRefused()
    {
        QFETCH(quint16, cmd);
        QFETCH(QByteArray, data);
        QFETCH(quint16, arg);
        EmuEngine engine(100);
        const EmuFrame reply = replyFrame(engine.respond(makeRequest(cmd, data, arg)));
        // Every refusal uses the undefined-command error with the refused command in the arg word
        // and an empty payload.
        QCOMPARE(reply.header.cmd, EmuCmd::ERROR_UNDEFINED_COMMAND);
        QCOMPARE(reply.header.arg, cmd);
        QVERIFY(reply.data.isEmpty());
    }

    void continuousWaveRequest()
    {
        EmuEngine engine(100);
        const QByteArray request = scanRequest(1, {123000000});
        // A one-frequency request is 10 bytes: two leading bytes and one 8-byte frequency. With
        // arg 0 the reply holds both channels, 8 + 16 bytes.
        QCOMPARE(request.size(), 10);
        const EmuFrame reply = replyFrame(engine.respond(makeRequest(EmuCmd::GET_SCAN_DATA, request, 0)));
        QCOMPARE(reply.header.cmd, EmuCmd::GET_SCAN_DATA);
        QCOMPARE(reply.data.size(), 8 + 16);
        EmuTwoPortDialect::ScanRequest decoded;
        // The logged request data must parse back to the bandwidth index and frequency that were
        // sent.
        QVERIFY(EmuTwoPortDialect::parseScanRequest(engine.requests().last().data, decoded));
        QCOMPARE(decoded.bandwidthIndex, quint8(1));
        QCOMPARE(decoded.frequencies, QVector<quint64>{123000000});
    }

    void debugScan()
    {
        EmuEngine engine(100);
        engine.dut().attachStandard(EmuStandard::Through);
        const QVector<quint64> hz = grid(4);
        // Each debug point is three floats: |S11|, the constant 1.0, and |S21|. The count is
        // echoed in the arg.
        const EmuFrame reply =
            replyFrame(engine.respond(makeRequest(EmuCmd::GET_DEBUG_DATA, scanRequest(0, hz).mid(2), 4)));
        QCOMPARE(reply.header.cmd, EmuCmd::GET_DEBUG_DATA);
        QCOMPARE(reply.header.arg, quint16(4));
        QCOMPARE(reply.data.size(), 4 * 12);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(readF32(reply.data, 12 * i), float(std::abs(engine.dut().measuredS11(double(hz[i])))));
            QCOMPARE(readF32(reply.data, 12 * i + 4), 1.0f);
            QCOMPARE(readF32(reply.data, 12 * i + 8),
                     float(std::abs(engine.dut().measuredS21(double(hz[i])))));
        }
    }

    void calibrationRanges()
    {
        EmuEngine engine(100);
        EmuCalSlot user = EmuCalSlot::factory(2000000000, 3000000000, 101, 3);
        user.s21.status = 0; // S21 channel empty
        engine.twoPort()->setCalibrationSlot(2, user);

        // A range reply is 64 bytes: status, start, stop and points as u64 for S11, then the same
        // for S21. Factory slot 0 spans 1 MHz to 5995 MHz in 1000 points, a 6 MHz step.
        EmuFrame reply = replyFrame(engine.respond(makeRequest(EmuCmd::READ_CALIB_RANGE, {}, 0)));
        QCOMPARE(reply.data.size(), 64);
        const QVector<quint64> factory{1, 1000000, 5995000000, 1000, 1, 1000000, 5995000000, 1000};
        for (int i = 0; i < 8; ++i)
            QCOMPARE(readU64(reply.data, 8 * i), factory[i]);

        // Slot 2 shows the channel cleared by hand with status 0, while its limits are still
        // reported.
        reply = replyFrame(engine.respond(makeRequest(EmuCmd::READ_CALIB_RANGE, {}, 2)));
        const QVector<quint64> slot2{1, 2000000000, 3000000000, 101, 0, 2000000000, 3000000000, 101};
        for (int i = 0; i < 8; ++i)
            QCOMPARE(readU64(reply.data, 8 * i), slot2[i]);

        // An empty slot, or a cleared factory slot, reports 0xDEADBEEF in both status words but
        // keeps the 64-byte size.
        reply = replyFrame(engine.respond(makeRequest(EmuCmd::READ_CALIB_RANGE, {}, 7)));
        QCOMPARE(reply.data.size(), 64);
        QCOMPARE(readU64(reply.data, 0), quint64(0xDEADBEEF));
        QCOMPARE(readU64(reply.data, 32), quint64(0xDEADBEEF));

        engine.twoPort()->clearCalibrationSlot(0);
        reply = replyFrame(engine.respond(makeRequest(EmuCmd::READ_CALIB_RANGE, {}, 0)));
        QCOMPARE(readU64(reply.data, 0), quint64(0xDEADBEEF));
    }

    void calibrationVcoParts()
    {
        EmuEngine engine(100);
        const EmuCalSlot* slot = engine.twoPort()->calibrationSlot(0);
        QByteArray first, second;
        // Two parts cover all 2037 + 1220 = 3257 VCO entries. Each reply echoes start and count in
        // 4 bytes, then 2 bytes per entry. The byte at the even offset belongs to vcoSecond and
        // the odd one to vcoFirst.
        for (const auto& part : {std::pair<int, int>{0, 2037}, {2037, 1220}}) {
            const EmuFrame reply = replyFrame(
                engine.respond(makeRequest(EmuCmd::READ_CALIB_VCO, i16s({part.first, part.second}))));
            QCOMPARE(reply.data.size(), 4 + 2 * part.second);
            QCOMPARE(reply.data.left(4), i16s({part.first, part.second}));
            for (int i = 0; i < part.second; ++i) {
                second.append(reply.data[4 + 2 * i]);
                first.append(reply.data[5 + 2 * i]);
            }
        }
        QCOMPARE(first, slot->vcoFirst);
        QCOMPARE(second, slot->vcoSecond);
        // The two tables differ, so the check would catch their bytes being swapped.
        QVERIFY(first != second);
    }

    // 508 + 492 covers all 1000 factory points. Arrays 0 to 3 are open, short, load and through.
    void calibrationDataParts_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("array");
        QTest::newRow("open, first part") << 0 << 508 << 0;
        QTest::newRow("short, last part") << 508 << 492 << 1;
        QTest::newRow("load, one point") << 999 << 1 << 2;
        QTest::newRow("through") << 100 << 5 << 3;
    }

    void calibrationDataParts()
    {
        QFETCH(int, start);
        QFETCH(int, count);
        QFETCH(int, array);
        EmuEngine engine(100);
        const EmuFrame reply =
            replyFrame(engine.respond(makeRequest(EmuCmd::READ_CALIB_DATA, i16s({start, count, array}))));
        QCOMPARE(reply.header.arg, quint16(array));
        QCOMPARE(reply.data.size(), 8 + 8 * count);
        QCOMPARE(readF32(reply.data, 0), float(start));
        QCOMPARE(readF32(reply.data, 4), float(count));
        const EmuStandard standards[] = {EmuStandard::Open, EmuStandard::Short, EmuStandard::Load,
                                         EmuStandard::Through};
        // Checks roughly seven points per reply: the step is count / 7, for example 72 for 508
        // points, and never less than 1. Point k lies at 1 MHz + 6 MHz·k.
        for (int i = 0; i < count; i += qMax(1, count / 7)) {
            const double hz = 1000000.0 + 6000000.0 * (start + i);
            const EmuComplex expected = engine.dut().measuredStandard(standards[array], hz);
            QVERIFY(near(complexAt(reply.data, 8 + 8 * i), expected, 1e-6));
        }
    }

    void calibrationDataStoredInSlot()
    {
        EmuEngine engine(100);
        // A three-point slot whose open array is overwritten. Reading points 1 and 2 of slot 1
        // must return the stored values rather than the model.
        EmuCalSlot slot = EmuCalSlot::factory(1000000, 3000000, 3);
        slot.arrays[0] = {EmuComplex(0.5, 0.25), EmuComplex(1.0, 0.0), EmuComplex(-0.5, 2.0)};
        engine.twoPort()->setCalibrationSlot(1, slot);
        const EmuFrame reply =
            replyFrame(engine.respond(makeRequest(EmuCmd::READ_CALIB_DATA, i16s({1, 2, 0}), 1)));
        QCOMPARE(complexAt(reply.data, 8), EmuComplex(1.0, 0.0));
        QCOMPARE(complexAt(reply.data, 16), EmuComplex(-0.5, 2.0));
    }

    void rebootIntoBootLoader()
    {
        EmuEngine engine(100);
        // The short reboot delay keeps QTRY_VERIFY, which polls the event loop until its timeout,
        // quick.
        engine.setRebootDelayMs(60);
        const EmuFrame ack = replyFrame(engine.respond(makeRequest(EmuCmd::REBOOT_TO_UPDATE)));
        QCOMPARE(ack.header.cmd, EmuCmd::REBOOT_TO_UPDATE);
        QCOMPARE(ack.header.fullType, quint16(0x0064)); // still the main application
        QVERIFY(engine.isRebooting());
        // While rebooting the engine withholds replies. The acknowledgement itself still came from
        // the main application.
        QCOMPARE(engine.respond(makeRequest(EmuCmd::GET_DEVICE_TYPE)).outcome,
                 EmuReplyPlan::Outcome::Withheld);

        // Once the delay runs out, the device is in the boot loader (fullType 0x1064) with the
        // same ID. It then refuses a second reboot and scans.
        QTRY_VERIFY(!engine.isRebooting());
        const EmuFrame type = replyFrame(engine.respond(makeRequest(EmuCmd::GET_DEVICE_TYPE)));
        QCOMPARE(type.header.fullType, quint16(0x1064));
        const EmuFrame id = replyFrame(engine.respond(makeRequest(EmuCmd::GET_DEVICE_ID)));
        QCOMPARE(id.data, QByteArray::fromHex("010000000200000003000000")); // same ID after the reboot
        QCOMPARE(replyFrame(engine.respond(makeRequest(EmuCmd::REBOOT_TO_UPDATE))).header.cmd,
                 EmuCmd::ERROR_UNDEFINED_COMMAND);
        QCOMPARE(replyFrame(engine.respond(makeRequest(EmuCmd::GET_SCAN_DATA, scanRequest(0, grid(2)), 1)))
                     .header.cmd,
                 EmuCmd::ERROR_UNDEFINED_COMMAND);
    }

    void firmwareUpload_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("chunks");
        // Chunks hold 512 bytes, so 1025 bytes need three, the last with a single byte.
        QTest::newRow("one byte") << 1 << 1;
        QTest::newRow("two full chunks") << 1024 << 2;
        QTest::newRow("one byte in the last chunk") << 1025 << 3;
    }

    void firmwareUpload()
    {
        QFETCH(int, size);
        QFETCH(int, chunks);
        QByteArray image(size, '\0');
        // A non-constant pattern, so a chunk stored at the wrong index would change the image.
        for (int i = 0; i < size; ++i)
            image[i] = char((i * 31 + 7) & 0xFF);

        EmuEngine engine(100);
        engine.setBootLoader(true);
        QByteArray sizeBytes;
        appendU32(sizeBytes, quint32(size));
        // INIT_UPDATE carries the image size as a u32 payload and the chunk count in arg. It is
        // acknowledged with no payload.
        const EmuFrame init =
            replyFrame(engine.respond(makeRequest(EmuCmd::INIT_UPDATE, sizeBytes, quint16(chunks))));
        QCOMPARE(init.header.cmd, EmuCmd::INIT_UPDATE);
        QVERIFY(init.data.isEmpty());
        QCOMPARE(engine.uploadChunkCount(), chunks);
        // Chunks in reverse order: the image is reassembled by index.
        for (int i = chunks - 1; i >= 0; --i) {
            QVERIFY(!engine.isUploadComplete());
            const EmuFrame ack = replyFrame(
                engine.respond(makeRequest(EmuCmd::SEND_CHUNK, image.mid(i * 512, 512), quint16(i))));
            QCOMPARE(ack.header.cmd, EmuCmd::SEND_CHUNK);
            QCOMPARE(ack.header.arg, quint16(i));
        }
        QVERIFY(engine.isUploadComplete());
        QCOMPARE(engine.uploadedImage(), image);
        QVERIFY(engine.uploadProblems().isEmpty());
    }

    // With the knob set, the last chunk's acknowledgement still comes from the boot loader; then the
    // device restarts and answers with the state and firmware it was given. Without it, it stays.
    void restartAfterUpload_data()
    {
        QTest::addColumn<bool>("knob");
        QTest::addColumn<quint16>("full_type");
        QTest::addColumn<QByteArray>("firmware");
        QTest::newRow("restarts into the application")
            << true << quint16(0x0064) << QByteArray::fromHex("010000000200000004000000");
        QTest::newRow("stays in the boot loader")
            << false << quint16(0x1064) << QByteArray::fromHex("010000000200000003000000");
    }

    void restartAfterUpload()
    {
        QFETCH(bool, knob);
        QFETCH(quint16, full_type);
        QFETCH(QByteArray, firmware);
        EmuEngine engine(100);
        engine.setBootLoader(true);
        engine.setRebootDelayMs(60);
        // After the restart, the device reports state 0 (fullType 0x0064) and the firmware words
        // given here.
        if (knob)
            engine.setAfterUpload(0, 1, 2, 4);
        QByteArray sizeBytes;
        appendU32(sizeBytes, 600);
        // 600 bytes in two chunks: 512 and then 88 due in the last.
        engine.respond(makeRequest(EmuCmd::INIT_UPDATE, sizeBytes, 2));
        const EmuFrame first =
            replyFrame(engine.respond(makeRequest(EmuCmd::SEND_CHUNK, QByteArray(512, 'a'), 0)));
        QCOMPARE(first.header.fullType, quint16(0x1064));
        QVERIFY(!engine.isRebooting());
        const EmuFrame last =
            replyFrame(engine.respond(makeRequest(EmuCmd::SEND_CHUNK, QByteArray(88, 'b'), 1)));
        QCOMPARE(last.header.cmd, EmuCmd::SEND_CHUNK);
        QCOMPARE(last.header.fullType, quint16(0x1064));
        // Only the last chunk starts the reboot, and only with the knob set. Its acknowledgement
        // still carries the boot-loader fullType.
        QCOMPARE(engine.isRebooting(), knob);

        QTRY_VERIFY(!engine.isRebooting());
        const EmuFrame type = replyFrame(engine.respond(makeRequest(EmuCmd::GET_DEVICE_TYPE)));
        QCOMPARE(type.header.fullType, full_type);
        QCOMPARE(replyFrame(engine.respond(makeRequest(EmuCmd::GET_FIRMWARE_VERSION))).data, firmware);
        // The image is kept across the restart.
        QCOMPARE(engine.uploadedImage(), QByteArray(512, 'a') + QByteArray(88, 'b'));
    }

    void firmwareUploadProblemsAreRecorded()
    {
        EmuEngine engine(100);
        QByteArray sizeBytes;
        appendU32(sizeBytes, 1000);
        // Outside the boot loader, the upload start is refused.
        QCOMPARE(replyFrame(engine.respond(makeRequest(EmuCmd::INIT_UPDATE, sizeBytes, 2))).header.cmd,
                 EmuCmd::ERROR_UNDEFINED_COMMAND); // main application: no upload

        engine.setBootLoader(true);
        engine.respond(makeRequest(EmuCmd::INIT_UPDATE, sizeBytes, 2));
        engine.respond(makeRequest(EmuCmd::SEND_CHUNK, QByteArray(512, 'a'), 0));
        // 1000 bytes in two chunks leaves 1000 − 512 = 488 for chunk 1. The 500-byte chunk is
        // recorded as a problem.
        engine.respond(makeRequest(EmuCmd::SEND_CHUNK, QByteArray(500, 'b'), 1)); // 488 due
        engine.respond(makeRequest(EmuCmd::SEND_CHUNK, QByteArray(10, 'c'), 2));
        QVERIFY(!engine.isUploadComplete());
        QCOMPARE(engine.uploadProblems(), QStringList({QStringLiteral("chunk 1: 500 bytes instead of 488"),
                                                       QStringLiteral("chunk 2: not announced")}));
        // The oversize chunk was not stored: its 488 bytes stay zero. Chunk 2 was never announced,
        // so it adds nothing.
        QCOMPARE(engine.uploadedImage(), QByteArray(512, 'a') + QByteArray(488, '\0'));

        // 1000 bytes need two chunks of 512, so announcing 3 is a problem. The new init also
        // replaces the earlier problem list.
        engine.respond(makeRequest(EmuCmd::INIT_UPDATE, sizeBytes, 3));
        QCOMPARE(engine.uploadProblems(),
                 QStringList(QStringLiteral("init: 3 chunks announced for 1000 bytes")));
    }
};

// Runs the tests under a QCoreApplication, whose event loop the reboot timers and QTRY_VERIFY
// need. The moc include is required because TestEmuEngine is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestEmuEngine)
#include "tst_emu_engine.moc"
