#pragma once

#include "core/services/HX/ds/EHXScanChannels.h"
#include "core/services/abstract/TScanPoint.h"

#include <QByteArray>
#include <QVector>

namespace ZData::HX::DS {

// The scan request and reply of the two-port sweep (command DA_GET_SCAN_DATA), little-endian.
// Request: bandwidth index (8 bits), point count n (8 bits), n frequencies in Hz (64 bits each).
// Reply: the slice length and one unused value as 32-bit floats, then per point the real and
// imaginary parts of S11 and S21 (both channels) or of the one channel asked for.
namespace HXScanWire {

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
    CountMismatch, // the slice length is not the number of frequencies asked for (a reply to another request)
};

struct TScanReply {
    // The slice length the reply claims, as the instrument sent it (truncated toward zero).
    quint16 slice_length = 0;
    // Points decoded: the frequencies of the request, which the reply's slice length matches.
    int points = 0;
    // S11 and S21 of both channels, or only the one asked for (the other stays empty).
    QVector<ZData::TScanPoint> s11;
    QVector<ZData::TScanPoint> s21;
};

// Decodes the reply to a request for the frequencies on the channel; point i takes frequency i.
EReplyDecode decodeScanReply(const QByteArray& data, EHXScanChannels channel,
                             const QVector<quint64>& frequencies, TScanReply& out);

const char* describe(EReplyDecode outcome);

} // namespace HXScanWire

} // namespace ZData::HX::DS
