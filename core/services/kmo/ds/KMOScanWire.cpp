#include "core/services/kmo/ds/KMOScanWire.h"

#include <QtEndian>
#include <algorithm>
#include <cfloat>
#include <cmath>

namespace ZData::KMO::DS::KMOScanWire {

EReplyDecode decodeScanReply(const QByteArray& data, const TSliceAsked& asked, QVector<KMOScanPoint>& out)
{
    out.clear();
    const int points = data.size() / POINT_BYTES;
    if (points > int(asked.count))
        return EReplyDecode::TooManyPoints;
    // The frequencies come as 32-bit floats in MHz: a point on the slice's edge may round past it by an
    // ulp or two.
    const double start_mhz = double(asked.start_hz) / 1e6;
    const double stop_mhz = double(asked.stop_hz) / 1e6;
    const double slack = 2.0 * double(FLT_EPSILON) * std::max(stop_mhz, 1.0);
    QVector<KMOScanPoint> read(points);
    const uchar* in = reinterpret_cast<const uchar*>(data.constData());
    // All frequencies first, then all levels; both halves lie within the data (points * 8 <= size).
    const uchar* levels = in + points * 4;
    for (int i = 0; i < points; ++i) {
        const float freq = qFromLittleEndian<float>(in + 4 * i);
        const float level = qFromLittleEndian<float>(levels + 4 * i);
        if (!std::isfinite(freq) || !std::isfinite(level))
            return EReplyDecode::NotFinite;
        if (freq < 0.0f)
            return EReplyDecode::NegativeFrequency;
        if (double(freq) < start_mhz - slack || double(freq) > stop_mhz + slack)
            return EReplyDecode::OutsideSlice;
        read[i] = {freq, level};
    }
    out = std::move(read);
    return EReplyDecode::Ok;
}

const char* describe(EReplyDecode outcome)
{
    switch (outcome) {
    case EReplyDecode::Ok:
        return "ok";
    case EReplyDecode::TooManyPoints:
        return "more points than asked for";
    case EReplyDecode::NotFinite:
        return "a value is not a finite number";
    case EReplyDecode::NegativeFrequency:
        return "a negative frequency";
    case EReplyDecode::OutsideSlice:
        return "a frequency outside the slice asked for";
    }
    return "unknown";
}

} // namespace ZData::KMO::DS::KMOScanWire
