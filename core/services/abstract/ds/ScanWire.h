#pragma once

#include "core/services/abstract/TScanPoint.h"

#include <QByteArray>
#include <QVector>

// The scan request and reply of the vector modes' sweep (command DA_GET_SCAN_DATA), little-endian.
// Request: bandwidth index (8 bits), point count n (8 bits), n frequencies in Hz (64 bits each).
// Reply: the slice length and one unused value as 32-bit floats, then the points, each the real and
// imaginary parts of one or more channels.
namespace ZData::DS::ScanWire {

// Bytes before the points of a reply.
constexpr int REPLY_HEAD_BYTES = 8;
// The request's count byte.
constexpr int MAX_REQUEST_POINTS = 255;

QByteArray encodeScanRequest(quint8 bandwidth_idx, const QVector<quint64>& frequencies);

enum class EReplyDecode {
    Ok,
    TooShort,      // not even the two header floats
    BadCount,      // the slice length is NaN, negative or beyond any request
    ShortPayload,  // fewer point bytes than the slice length says
    UnknownLayout, // the channel has no reply layout
    NotFinite,     // a value is NaN or infinite
};

// Checks the reply's head for points of point_bytes each; the slice length the reply claims (truncated
// toward zero) is written once it is known to be in range.
EReplyDecode checkReplyHead(const QByteArray& data, int point_bytes, quint16& slice_length);

// Points of a reply of slice_length read for a request of requested points: the shorter of the two. A
// point is paired with the frequency asked for at its index, so points past the request have none and
// are left; a slice's points the reply does not hold keep what they had.
int pointsToRead(quint16 slice_length, int requested);

// count points of stride bytes from bytes on; point i takes frequency i. False when a value is not finite.
bool readPoints(const char* bytes, int stride, int count, const QVector<quint64>& frequencies,
                QVector<ZData::TScanPoint>& out);

// The reply of one channel (point_bytes each) to a request of the frequencies: its head checked, then
// pointsToRead points read into out, which is only meaningful with Ok; slice_length as checkReplyHead.
EReplyDecode decodeReply(const QByteArray& data, int point_bytes, const QVector<quint64>& frequencies,
                         QVector<ZData::TScanPoint>& out, quint16& slice_length);

const char* describe(EReplyDecode outcome);

} // namespace ZData::DS::ScanWire
