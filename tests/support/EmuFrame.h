#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The emulator's own frame codec. It shares no code with the application on purpose: a fault in the
// application's codec must not be mirrored here. CRC-32 comes from zlib.
namespace TqsTest {

// Frame header, fields in wire order (all little-endian on the wire).
struct EmuHeader {
    quint16 cmd = 0;
    quint16 frameIndex = 0;
    quint16 fullType = 0;
    quint16 arg = 0;
    quint16 dataLen = 0;
    quint16 hdrCheck = 0;
};

// A decoded frame; crc is the value received, crcValid tells whether it matches.
struct EmuFrame {
    EmuHeader header;
    QByteArray data;
    quint32 crc = 0;
    bool crcValid = false;
};

namespace EmuCodec {

constexpr quint8 FRAME_START = 0xAA;
constexpr int HEAD_SIZE = 13; // start byte and six 16-bit words
constexpr int CRC_SIZE = 4;
constexpr int MAX_DATA = 0xFFFF; // dataLen is a 16-bit word

// Check word of the five other fields: their sum with the carry folded in once, complemented.
quint16 headerCheck(const EmuHeader& header);

// True when the six words, summed with the carry folded in once, give 0xFFFF.
bool isHeaderCheckValid(const EmuHeader& header);

// zlib's CRC-32 of the bytes.
quint32 crc32Of(const QByteArray& bytes);

// The twelve header bytes as written on the wire.
QByteArray headerBytes(const EmuHeader& header);

// Reads the twelve header bytes that follow the start byte.
EmuHeader parseHeader(const char* twelveBytes);

// Start byte, the header exactly as given, the data and the CRC-32 of header and data.
QByteArray encodeFrame(const EmuHeader& header, const QByteArray& data);

// As encodeFrame, with dataLen taken from the data and the check word computed. Empty when the
// data cannot fit a frame.
QByteArray buildFrame(EmuHeader header, const QByteArray& data);

// "<< 0xd008 arg 0 len 0 index 0", with " BAD CRC" appended when the CRC did not match.
QString describeRequest(const EmuFrame& request);

// Little-endian helpers for payloads.
void appendU16(QByteArray& out, quint16 value);
void appendU32(QByteArray& out, quint32 value);
void appendU64(QByteArray& out, quint64 value);
void appendF32(QByteArray& out, float value);
quint16 readU16(const QByteArray& in, int at);
quint32 readU32(const QByteArray& in, int at);
quint64 readU64(const QByteArray& in, int at);
float readF32(const QByteArray& in, int at);

} // namespace EmuCodec
} // namespace TqsTest
