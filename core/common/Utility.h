#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QDataStream>
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>

class QIODevice;

namespace ZCore::Utility {

QString tag();

// "<tag> <text>" at the level of the type; a fatal type is logged as critical.
void logLine(const QString& tag, QtMsgType type, const QString& text);
// Life-cycle step line "<tag> >> <step>..", at debug level unless told otherwise.
void logStep(const QString& tag, const char* step, QtMsgType type = QtDebugMsg);

using Crc32Table = std::array<uint32_t, 256>;

// Table of the reflected CRC-32 with the polynomial 0xEDB88320 (CRC-32/ISO-HDLC).
void makeCrc32Table(Crc32Table& table);
// CRC-32/ISO-HDLC of the bytes with a table from makeCrc32Table (register starts at 0xFFFFFFFF,
// result complemented): the value zlib's crc32 gives. A previous result passed as `crc` continues
// the sum over the following bytes.
uint32_t computeCrc32(const Crc32Table& table, const void* data, std::size_t size, uint32_t crc = 0);

// Compares the lower-case hexadecimal digest of the data with the expected text, byte for byte;
// a mismatch is logged with both digests.
bool checkHash(const QByteArray& data, const QByteArray& expected, QCryptographicHash::Algorithm algorithm);
// The same over everything the open device delivers.
bool checkHash(QIODevice& device, const QByteArray& expected, QCryptographicHash::Algorithm algorithm);

// Application, Qt and host details, one per line.
QString systemInfo();

void useSinglePrecision(QDataStream& stream);
void setByteOrder(QDataStream& stream, QDataStream::ByteOrder order);

} // namespace ZCore::Utility
