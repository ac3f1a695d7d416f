/*
 * Decodes a two-port scan reply into S11 and S21 points, using the shared wire helpers for the
 * header check and for reading points. The channel fixes the bytes per point. The output is
 * cleared first, so after any failure it holds no points.
 */
#include "core/services/HX/ds/HXScanWire.h"

namespace ZData::HX::DS::HXScanWire {

using ZData::DS::ScanWire::checkReplyHead;
using ZData::DS::ScanWire::pointsToRead;
using ZData::DS::ScanWire::readPoints;

EReplyDecode decodeScanReply(const QByteArray& data, EHXScanChannels channel,
                             const QVector<quint64>& frequencies, TScanReply& out)
{
    out.slice_length = 0;
    out.points = 0;
    out.s11.clear();
    out.s21.clear();

    // Each channel takes 8 bytes per point; for BOTH, S11 and S21 sit side by side in one 16-byte
    // record.
    int channel_bytes = 0;
    switch (channel) {
    case EHXScanChannels::BOTH:
        channel_bytes = 16;
        break;
    case EHXScanChannels::S11:
    case EHXScanChannels::S21:
        channel_bytes = 8;
        break;
    default:
        return EReplyDecode::UnknownLayout;
    }
    const EReplyDecode head = checkReplyHead(data, channel_bytes, out.slice_length);
    if (head != EReplyDecode::Ok)
        return head;

    // Example: a reply claiming 120 points for a 100-frequency request reads 100, and one claiming
    // 80 reads 80.
    const int points = pointsToRead(out.slice_length, frequencies.size());
    const char* body = data.constData() + REPLY_HEAD_BYTES;
    bool finite = true;
    if (channel == EHXScanChannels::BOTH) {
        finite = readPoints(body, 16, points, frequencies, out.s11);
        // S21 is read even when S11 failed; the && keeps a false from either channel.
        finite = readPoints(body + 8, 16, points, frequencies, out.s21) && finite;
    } else {
        finite =
            readPoints(body, 8, points, frequencies, channel == EHXScanChannels::S11 ? out.s11 : out.s21);
    }
    if (!finite) {
        out.s11.clear();
        out.s21.clear();
        return EReplyDecode::NotFinite;
    }
    out.points = points;
    return EReplyDecode::Ok;
}

} // namespace ZData::HX::DS::HXScanWire
