#pragma once

#include "core/services/HX/ds/EHXScanChannels.h"
#include "core/services/abstract/ds/ScanWire.h"

namespace ZData::HX::DS {

// The scan request and reply of the two-port sweep: the reply carries per point S11 and S21 (both
// channels) or the one channel asked for.
namespace HXScanWire {

using ZData::DS::ScanWire::describe;
using ZData::DS::ScanWire::encodeScanRequest;
using ZData::DS::ScanWire::EReplyDecode;
using ZData::DS::ScanWire::MAX_REQUEST_POINTS;
using ZData::DS::ScanWire::REPLY_HEAD_BYTES;

struct TScanReply {
    // The slice length the reply claims, as the instrument sent it (truncated toward zero).
    quint16 slice_length = 0;
    // Points decoded: the shorter of the slice length and the request, each at the frequency asked for.
    int points = 0;
    // S11 and S21 of both channels, or only the one asked for (the other stays empty).
    QVector<ZData::TScanPoint> s11;
    QVector<ZData::TScanPoint> s21;
};

// Decodes the reply to a request for the frequencies on the channel; point i takes frequency i.
EReplyDecode decodeScanReply(const QByteArray& data, EHXScanChannels channel,
                             const QVector<quint64>& frequencies, TScanReply& out);

} // namespace HXScanWire

} // namespace ZData::HX::DS
