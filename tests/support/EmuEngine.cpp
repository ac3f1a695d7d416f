/*
 * Turns each decoded request into a reply plan. respond records the request and withholds every
 * reply while a reboot delay runs. A request with a failed CRC gets the CRC error; otherwise the
 * request is either refused by a Refuse fault or carried out by answer, and deliver then applies
 * the remaining faults and encodes the bytes. answer handles the identity commands in both states,
 * the upload commands only in boot-loader state, and hands the rest to the dialect. Reboots and
 * restarts after an upload are only flagged while answering; they take effect after the reply is
 * planned.
 */
#include "EmuEngine.h"

#include "EmuAnalyzerDialect.h"
#include "EmuCommands.h"
#include "EmuLog.h"
#include "EmuReflectometerDialect.h"
#include "EmuTwoPortDialect.h"

#include <algorithm>

namespace TqsTest {

using namespace EmuCodec;

namespace {

// Appends the three words in the order given.
QByteArray words(const std::array<quint32, 3>& values)
{
    QByteArray out;
    for (quint32 v : values)
        appendU32(out, v);
    return out;
}

// Replaces bytes of the payload from `at` on; what would pass its end is dropped.
void overwritePayload(QByteArray& data, int at, const QByteArray& bytes)
{
    // The caller keeps at inside the payload. Example: for a 10-byte payload, at 8 and 4 bytes,
    // only the first 2 bytes are written.
    const QByteArray fitting = bytes.left(data.size() - at);
    data.replace(at, fitting.size(), fitting);
}

// Inverts the check word's low byte; the result never passes the check.
quint16 brokenCheck(EmuHeader header)
{
    // The header is taken by value, so only the returned check word is altered.
    header.hdrCheck ^= 0x00FF;
    return header.hdrCheck;
}

} // namespace

EmuEngine::EmuEngine(quint16 typeCode)
{
    setTypeCode(typeCode);
}

EmuEngine::~EmuEngine() = default;

void EmuEngine::setIdWords(quint32 first, quint32 second, quint32 third)
{
    m_identity.id = {first, second, third};
}

void EmuEngine::setTypeCode(quint16 typeCode)
{
    // Only the low 12 bits are kept, so 0x1064 becomes 0x064. The old dialect and its state are
    // discarded, and the firmware reverts to the new dialect's default unless setFirmware has been
    // called.
    m_identity.typeCode = typeCode & 0x0FFF;
    m_dialect = EmuDialect::create(m_identity.typeCode, m_dut);
    if (!m_firmwareSet)
        m_identity.firmware = m_dialect->defaultFirmware();
}

void EmuEngine::setBootLoader(bool on)
{
    setStateBits(on ? 1 : 0);
}

void EmuEngine::setStateBits(quint8 state)
{
    m_identity.state = state & 0x0F;
    // Setting the state explicitly ends any reboot in progress.
    m_rebooting = false;
}

void EmuEngine::setFirmware(qint32 major, qint32 minor, qint32 patch)
{
    m_identity.firmware = {major, minor, patch};
    m_firmwareSet = true;
}

void EmuEngine::setOptions(const QString& text)
{
    m_identity.options = text;
}

QString EmuEngine::options() const
{
    // Only a null text counts as unset; an empty text that has been set is reported as it is.
    return m_identity.options.isNull() ? m_dialect->defaultOptions() : m_identity.options;
}

void EmuEngine::setAfterUpload(quint8 state, qint32 major, qint32 minor, qint32 patch)
{
    m_afterUpload.set = true;
    m_afterUpload.state = state & 0x0F;
    m_afterUpload.firmware = {major, minor, patch};
}

bool EmuEngine::isRebooting() const
{
    // The silence lasts until m_rebootDelayMs have elapsed on the clock; respond clears the flag
    // on the first request after that.
    return m_rebooting && !m_rebootClock.hasExpired(m_rebootDelayMs);
}

EmuTwoPortDialect* EmuEngine::twoPort()
{
    return dynamic_cast<EmuTwoPortDialect*>(m_dialect.get());
}

EmuReflectometerDialect* EmuEngine::reflectometer()
{
    return dynamic_cast<EmuReflectometerDialect*>(m_dialect.get());
}

EmuAnalyzerDialect* EmuEngine::spectrum()
{
    return dynamic_cast<EmuAnalyzerDialect*>(m_dialect.get());
}

void EmuEngine::addFault(const EmuFault& fault)
{
    // A fault with times 0 could never apply, so it is not stored; negative counts are kept
    // forever.
    if (fault.times != 0)
        m_faults.append(fault);
}

bool EmuEngine::isUploadComplete() const
{
    // An upload with no announced chunks counts as incomplete.
    return !m_upload.received.isEmpty() && !m_upload.received.contains(false);
}

EmuReplyPlan EmuEngine::respond(const EmuFrame& request)
{
    record(request);
    // Requests during the silence are still recorded but get no reply at all.
    if (isRebooting())
        return {EmuReplyPlan::Outcome::Withheld, {}};
    m_rebooting = false;
    // The reply starts as the CRC error, which stands when the CRC failed; such a request is
    // neither refused nor carried out.
    EmuReply reply = EmuReply::frame(EmuCmd::ERROR_CRC32, {}, request.header.cmd);
    if (request.crcValid)
        reply = refuses(request) ? EmuReply::refusal(request.header.cmd) : answer(request);
    // A reply that sends nothing, such as keep-alive's, skips deliver, so faults are neither
    // counted nor used up on it.
    if (!reply.send)
        return {EmuReplyPlan::Outcome::NoReplyDue, {}};
    const EmuReplyPlan plan = deliver(request, reply);
    if (m_rebootRequested) {
        // The acknowledgement still comes from the main application.
        m_rebootRequested = false;
        // State 1 is the boot loader, which the device shows once the silence ends; until then
        // isRebooting withholds replies.
        m_identity.state = 1;
        m_rebooting = true;
        m_rebootClock.start();
    }
    if (m_restartAfterUpload) {
        // The last chunk's acknowledgement still comes from the boot loader.
        m_restartAfterUpload = false;
        // Setting m_firmwareSet makes a later setTypeCode keep this firmware.
        m_identity.state = m_afterUpload.state;
        m_identity.firmware = m_afterUpload.firmware;
        m_firmwareSet = true;
        m_rebooting = true;
        m_rebootClock.start();
    }
    return plan;
}

EmuReply EmuEngine::answer(const EmuFrame& request)
{
    const quint16 cmd = request.header.cmd;
    // These four commands are answered in both states, before the boot-loader branch.
    switch (cmd) {
    case EmuCmd::KEEP_ALIVE:
        return EmuReply::none();
    case EmuCmd::GET_DEVICE_ID:
        return EmuReply::frame(cmd, words(m_identity.id));
    case EmuCmd::GET_DEVICE_TYPE:
        // The type travels in the full type word of the header, so the payload stays empty.
        return EmuReply::frame(cmd);
    case EmuCmd::GET_FIRMWARE_VERSION: {
        const auto& fw = m_identity.firmware;
        return EmuReply::frame(cmd, words({quint32(fw[0]), quint32(fw[1]), quint32(fw[2])}));
    }
    default:
        break;
    }
    // In boot-loader state only the upload commands are accepted; options, reboot and dialect
    // commands are refused.
    if (m_identity.isBootLoader())
        return answerBootLoader(request);

    if (cmd == EmuCmd::GET_OPTIONS)
        return EmuReply::frame(cmd, options().toUtf8());
    if (cmd == EmuCmd::REBOOT_TO_UPDATE) {
        // This only flags the reboot; respond starts it after the acknowledgement has been
        // planned.
        m_rebootRequested = true;
        return EmuReply::frame(cmd);
    }
    EmuReply reply;
    // The dialect returns false for commands that are not its own; those fall through to a
    // refusal.
    if (m_dialect->handle(request, reply))
        return reply;
    qCWarning(lcEmulator).noquote() << "unknown command 0x" + QString::number(cmd, 16);
    return EmuReply::refusal(cmd);
}

EmuReply EmuEngine::answerBootLoader(const EmuFrame& request)
{
    switch (request.header.cmd) {
    case EmuCmd::INIT_UPDATE:
        return initUpdate(request);
    case EmuCmd::SEND_CHUNK:
        return storeChunk(request);
    default:
        break;
    }
    qCWarning(lcEmulator).noquote() << "boot loader refuses 0x" + QString::number(request.header.cmd, 16);
    return EmuReply::refusal(request.header.cmd);
}

EmuReply EmuEngine::initUpdate(const EmuFrame& request)
{
    // Every INIT_UPDATE discards the previous upload and its problems, even one that is then
    // refused.
    m_upload = {};
    if (request.data.size() != 4) {
        m_upload.problems << QStringLiteral("init: %1 data bytes instead of 4").arg(request.data.size());
        return EmuReply::refusal(request.header.cmd);
    }
    const quint32 size = readU32(request.data, 0);
    const int chunks = request.header.arg;
    // Rounds up: 1300 bytes need (1300 + 511) / 512 = 3 chunks. A mismatch is noted, but the
    // upload goes on with the announced number of chunks.
    const quint32 expected = (size + CHUNK_BYTES - 1) / CHUNK_BYTES;
    if (expected != quint32(chunks))
        m_upload.problems << QStringLiteral("init: %1 chunks announced for %2 bytes").arg(chunks).arg(size);
    // The image is the smaller of the announced size and the room in the announced chunks; for
    // example, 1300 bytes in 2 chunks leave 1024.
    m_upload.image = QByteArray(int(qMin<quint32>(size, quint32(chunks) * CHUNK_BYTES)), '\0');
    m_upload.received = QVector<bool>(chunks, false);
    return EmuReply::frame(request.header.cmd);
}

EmuReply EmuEngine::storeChunk(const EmuFrame& request)
{
    const int index = request.header.arg;
    const qint64 offset = qint64(index) * CHUNK_BYTES;
    // A full chunk must hold 512 bytes, the last one the remainder, and a chunk past the image 0;
    // chunk 2 of 1300 bytes expects 276.
    const int expected = int(qBound<qint64>(0, m_upload.image.size() - offset, CHUNK_BYTES));
    // A chunk that was not announced, or that has the wrong size, is noted and still acknowledged,
    // and the image stays unchanged.
    if (index >= m_upload.received.size()) {
        m_upload.problems << QStringLiteral("chunk %1: not announced").arg(index);
    } else if (request.data.size() != expected) {
        m_upload.problems << QStringLiteral("chunk %1: %2 bytes instead of %3")
                                 .arg(index)
                                 .arg(request.data.size())
                                 .arg(expected);
    } else {
        m_upload.image.replace(int(offset), expected, request.data);
        m_upload.received[index] = true;
        // Recomputed after every stored chunk, so the restart is flagged when the last missing
        // chunk lands, in whatever order they come; without setAfterUpload it stays false.
        m_restartAfterUpload = m_afterUpload.set && isUploadComplete();
    }
    // The acknowledgement echoes the chunk index in arg.
    return EmuReply::frame(request.header.cmd, {}, request.header.arg);
}

bool EmuEngine::refuses(const EmuFrame& request) const
{
    // deliver increments matched only later, so matched + 1 predicts whether this reply will be
    // the every-th one; with every = 1 the test always holds.
    for (const EmuFault& f : m_faults) {
        if (f.kind == EmuFault::Kind::Refuse && (f.onlyCmd == 0 || f.onlyCmd == request.header.cmd) &&
            (f.matched + 1) % f.every == 0)
            return true;
    }
    return false;
}

EmuReplyPlan EmuEngine::deliver(const EmuFrame& request, EmuReply reply)
{
    QList<EmuFault> applied;
    // Every matching fault is counted, and each one that applies is copied into applied. A fault
    // whose times reach zero is erased here, so a one-shot fault is gone before the next request.
    for (auto it = m_faults.begin(); it != m_faults.end();) {
        bool applies = it->onlyCmd == 0 || it->onlyCmd == request.header.cmd;
        if (applies && it->every > 1)
            applies = ++it->matched % it->every == 0;
        if (applies && it->kind == EmuFault::Kind::AbsurdCount)
            applies = m_dialect->makeCountAbsurd(reply, it->value);
        if (applies) {
            applied.append(*it);
            if (it->times > 0 && --it->times == 0) {
                it = m_faults.erase(it);
                continue;
            }
        }
        ++it;
    }

    // Payload and command changes come before the size check and the header build, so the length,
    // check word and CRC match the altered reply.
    for (const EmuFault& f : qAsConst(applied)) {
        if (f.kind == EmuFault::Kind::ShortPayload)
            reply.data.truncate(int(f.value));
        else if (f.kind == EmuFault::Kind::Overwrite && qint64(f.value) < reply.data.size())
            overwritePayload(reply.data, int(f.value), f.bytes);
        else if (f.kind == EmuFault::Kind::Append)
            reply.data.append(f.bytes);
        else if (f.kind == EmuFault::Kind::WrongCommand)
            reply.cmd = f.value != 0 ? quint16(f.value) : quint16(request.header.cmd + 1);
    }

    if (reply.data.size() > MAX_DATA) {
        // Its length would not fit the header word: the instrument cannot send it.
        qCWarning(lcEmulator).noquote().nospace()
            << "refusing 0x" << QString::number(request.header.cmd, 16) << ": reply of " << reply.data.size()
            << " bytes does not fit a frame";
        reply = EmuReply::refusal(request.header.cmd);
    }

    // The header is built from the final command and payload; the faults below change it or what
    // surrounds the frame.
    EmuHeader header = replyHeader(request, reply);

    EmuReplyPlan plan;
    QByteArray prefix;
    // A stray that goes out by itself, gapMs before the reply.
    QByteArray strayAhead;
    int gapMs = 0;
    int delayMs = 0;
    int pieceBytes = 0;
    int intervalMs = 0;
    for (const EmuFault& f : qAsConst(applied)) {
        switch (f.kind) {
        case EmuFault::Kind::BadHeaderCheck:
            header.hdrCheck = brokenCheck(header);
            break;
        case EmuFault::Kind::Garbage:
            prefix += f.bytes;
            break;
        case EmuFault::Kind::Stray:
            if (f.intervalMs > 0) {
                strayAhead += strayReply(request, quint16(f.value));
                gapMs = std::max(gapMs, f.intervalMs);
            } else {
                prefix += strayReply(request, quint16(f.value));
            }
            break;
        case EmuFault::Kind::Noise: {
            EmuHeader noise = replyHeader(request, EmuReply::frame(quint16(f.value), {}, 0));
            noise.hdrCheck = brokenCheck(noise);
            // Cutting at HEAD_SIZE keeps the start byte and the broken header but nothing after
            // them.
            prefix += encodeFrame(noise, {}).left(HEAD_SIZE);
            break;
        }
        case EmuFault::Kind::NoReply:
            plan.outcome = EmuReplyPlan::Outcome::Withheld;
            break;
        case EmuFault::Kind::Late:
            delayMs += int(f.value);
            break;
        case EmuFault::Kind::Split:
            pieceBytes = int(f.value);
            intervalMs = f.intervalMs;
            break;
        default:
            break;
        }
    }
    // A withheld reply has no pieces, but the faults that applied to it have still used up their
    // times.
    if (plan.outcome == EmuReplyPlan::Outcome::Withheld)
        return plan;

    QByteArray bytes = encodeFrame(header, reply.data);
    for (const EmuFault& f : qAsConst(applied)) {
        // The CRC is inverted after encoding, so the header and payload stay intact and only the
        // CRC check fails.
        if (f.kind == EmuFault::Kind::BadCrc) {
            for (int i = bytes.size() - CRC_SIZE; i < bytes.size(); ++i)
                bytes[i] = char(~bytes[i]);
        }
    }
    // Garbage, strays and noise go in front in the same byte stream, so a split cuts through them
    // as well.
    bytes.prepend(prefix);
    plan.pieces = pieceBytes > 0 ? splitBytes(bytes, pieceBytes, intervalMs) : TimedBytesList{{0, bytes}};
    // A Late delay is added to the first piece.
    plan.pieces.first().delayMs += delayMs;
    if (!strayAhead.isEmpty()) {
        // With a gapped stray, the stray goes first after the Late delay, and the reply's first
        // piece waits gapMs instead; for example, Late 100 and gap 50 send the stray at 100 ms and
        // the reply 50 ms after it.
        plan.pieces.first().delayMs = gapMs;
        plan.pieces.prepend({delayMs, strayAhead});
    }
    return plan;
}

EmuHeader EmuEngine::replyHeader(const EmuFrame& request, const EmuReply& reply) const
{
    EmuHeader header;
    header.cmd = reply.cmd;
    // The frame index is echoed so the host can match the reply to its request.
    header.frameIndex = request.header.frameIndex;
    header.fullType = m_identity.fullType();
    header.arg = reply.arg;
    // deliver and strayReply check MAX_DATA before this point, so the length fits the header word.
    header.dataLen = quint16(reply.data.size());
    header.hdrCheck = headerCheck(header);
    return header;
}

QByteArray EmuEngine::strayReply(const EmuFrame& request, quint16 cmd)
{
    EmuFrame asked;
    asked.header = request.header;
    // Asking for the request's own command would repeat the due reply, so the device type is sent
    // instead.
    asked.header.cmd = cmd == request.header.cmd ? EmuCmd::GET_DEVICE_TYPE : cmd;
    asked.header.arg = 0;
    asked.header.dataLen = 0;
    asked.crcValid = true;
    // answer really carries the command out, so a command with side effects changes the emulator
    // as if it had been asked.
    const EmuReply reply = answer(asked);
    // A stray that sends nothing or would not fit becomes empty bytes, so nothing extra goes out
    // ahead.
    if (!reply.send || reply.data.size() > MAX_DATA)
        return {};
    qCInfo(lcEmulator).noquote() << "stray reply 0x" + QString::number(reply.cmd, 16);
    return encodeFrame(replyHeader(asked, reply), reply.data);
}

void EmuEngine::record(const EmuFrame& request)
{
    // The request is recorded before the reboot check in respond, so requests during the silence
    // also appear in requests().
    m_requests.append(request);
    qCInfo(lcEmulator).noquote() << EmuCodec::describeRequest(request);
    if (m_observer)
        m_observer(request);
}

} // namespace TqsTest
