/*
 * Encodes and decodes the emulator's frames: a start byte, six little-endian 16-bit header words,
 * the data, then a CRC-32 of header and data. buildFrame fills in dataLen and the check word, and
 * encodeFrame lays out the bytes. The decoder uses parseHeader and isHeaderCheckValid to find
 * frames and crc32Of to check them. The append and read helpers fix the byte order of payload
 * fields.
 */
#include "EmuFrame.h"

#include <QtEndian>
#include <cstring>
#include <zlib.h>

namespace TqsTest::EmuCodec {

namespace {

// Adds the carry above bit 15 back into the low word, once only; callers mask the result to 16
// bits.
quint32 foldOnce(quint32 sum)
{
    return sum + (sum >> 16);
}

} // namespace

quint16 headerCheck(const EmuHeader& h)
{
    // Example: cmd 0xFFFF, frameIndex 2 and the rest 0 give a sum of 0x10001. That folds to
    // 0x10002, whose low word 0x0002 complements to the check 0xFFFD.
    const quint32 sum = quint32(h.cmd) + h.frameIndex + h.fullType + h.arg + h.dataLen;
    return quint16(~foldOnce(sum) & 0xFFFFu);
}

bool isHeaderCheckValid(const EmuHeader& h)
{
    // Continuing the example: 0x10001 plus 0xFFFD is 0x1FFFE, which folds to 0x1FFFF. Its low word
    // is 0xFFFF, so that header passes.
    const quint32 sum = quint32(h.cmd) + h.frameIndex + h.fullType + h.arg + h.dataLen + h.hdrCheck;
    return (foldOnce(sum) & 0xFFFFu) == 0xFFFFu;
}

quint32 crc32Of(const QByteArray& bytes)
{
    const uLong seed = ::crc32(0L, Z_NULL, 0);
    return quint32(::crc32(seed, reinterpret_cast<const Bytef*>(bytes.constData()), uInt(bytes.size())));
}

QByteArray headerBytes(const EmuHeader& h)
{
    QByteArray out;
    out.reserve(HEAD_SIZE - 1);
    for (quint16 word : {h.cmd, h.frameIndex, h.fullType, h.arg, h.dataLen, h.hdrCheck})
        appendU16(out, word);
    return out;
}

EmuHeader parseHeader(const char* p)
{
    EmuHeader h;
    h.cmd = qFromLittleEndian<quint16>(p);
    h.frameIndex = qFromLittleEndian<quint16>(p + 2);
    h.fullType = qFromLittleEndian<quint16>(p + 4);
    h.arg = qFromLittleEndian<quint16>(p + 6);
    h.dataLen = qFromLittleEndian<quint16>(p + 8);
    h.hdrCheck = qFromLittleEndian<quint16>(p + 10);
    return h;
}

QByteArray encodeFrame(const EmuHeader& header, const QByteArray& data)
{
    // The CRC covers the twelve header bytes and the data but not the start byte. A frame is 13 +
    // data + 4 bytes long, so 5 data bytes give 22.
    const QByteArray covered = headerBytes(header) + data;
    QByteArray out;
    out.reserve(1 + covered.size() + CRC_SIZE);
    out.append(char(FRAME_START));
    out.append(covered);
    appendU32(out, crc32Of(covered));
    return out;
}

QByteArray buildFrame(EmuHeader header, const QByteArray& data)
{
    // dataLen is 16 bits, so longer data cannot be described and the empty result marks that.
    if (data.size() > MAX_DATA)
        return {};
    header.dataLen = quint16(data.size());
    header.hdrCheck = headerCheck(header);
    return encodeFrame(header, data);
}

QString describeRequest(const EmuFrame& request)
{
    const EmuHeader& h = request.header;
    QString text = QStringLiteral("<< 0x%1 arg %2 len %3 index %4")
                       .arg(QString::number(h.cmd, 16))
                       .arg(h.arg)
                       .arg(h.dataLen)
                       .arg(h.frameIndex);
    if (!request.crcValid)
        text += QStringLiteral(" BAD CRC");
    return text;
}

void appendU16(QByteArray& out, quint16 value)
{
    char b[2];
    qToLittleEndian(value, b);
    out.append(b, 2);
}

void appendU32(QByteArray& out, quint32 value)
{
    char b[4];
    qToLittleEndian(value, b);
    out.append(b, 4);
}

void appendU64(QByteArray& out, quint64 value)
{
    char b[8];
    qToLittleEndian(value, b);
    out.append(b, 8);
}

void appendF32(QByteArray& out, float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    appendU32(out, bits);
}

quint16 readU16(const QByteArray& in, int at)
{
    return qFromLittleEndian<quint16>(in.constData() + at);
}

quint32 readU32(const QByteArray& in, int at)
{
    return qFromLittleEndian<quint32>(in.constData() + at);
}

quint64 readU64(const QByteArray& in, int at)
{
    return qFromLittleEndian<quint64>(in.constData() + at);
}

float readF32(const QByteArray& in, int at)
{
    const quint32 bits = readU32(in, at);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace TqsTest::EmuCodec
