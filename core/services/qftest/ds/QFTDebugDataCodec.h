#pragma once

#include <QByteArray>
#include <QVector>
#include <array>

namespace ZData::QFT::DS {

// Payloads of the debug scan command. A request lists the slice's frequencies as signed 64-bit
// Hz; the reply holds, per point and in slice order, the reflected, incident and transmitted
// readings as single-precision floats. Both little-endian.
namespace QFTDebugDataCodec {

// Readings of one point, indexed by EQFTScanChannels.
using TReadings = std::array<float, 3>;

constexpr int REQUEST_POINT_BYTES = 8;
constexpr int REPLY_POINT_BYTES = 12;

QByteArray encodeRequest(const QVector<quint64>& frequencies);

// Reads `points` readings from the data; false, with out emptied, when the data hold fewer
// than points × REPLY_POINT_BYTES bytes. Bytes beyond them are ignored.
bool decodeReply(const QByteArray& data, quint16 points, QVector<TReadings>& out);

} // namespace QFTDebugDataCodec

} // namespace ZData::QFT::DS
