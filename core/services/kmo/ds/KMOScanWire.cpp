#include "core/services/kmo/ds/KMOScanWire.h"

#include <QtEndian>
#include <algorithm>
#include <cfloat>
#include <cmath>

namespace ZData::KMO::DS::KMOScanWire {

quint64 edgeSlackHz(quint64 stop_hz)
{
    return quint64(std::ceil(2.0 * double(FLT_EPSILON) * std::max(double(stop_hz), 1e6)));
}

bool isWithinEdges(double hz, quint64 start_hz, quint64 stop_hz)
{
    // Whole Hz throughout, so that a reply's frequency and the same frequency written to a file in whole Hz
    // meet the same edges.
    const double slack = double(edgeSlackHz(stop_hz));
    return hz >= double(start_hz) - slack && hz <= double(stop_hz) + slack;
}

EReplyDecode decodeScanReply(const QByteArray& data, const TSliceAsked& asked, QVector<KMOScanPoint>& out)
{
    out.clear();
    const int replied = data.size() / POINT_BYTES;
    const int points = std::min(replied, int(asked.count));
    QVector<KMOScanPoint> read(points);
    const uchar* in = reinterpret_cast<const uchar*>(data.constData());
    // All frequencies first, then all levels; both halves lie within the data (replied * 8 <= size).
    const uchar* levels = in + replied * 4;
    for (int i = 0; i < points; ++i) {
        const float freq = qFromLittleEndian<float>(in + 4 * i);
        const float level = qFromLittleEndian<float>(levels + 4 * i);
        if (!std::isfinite(freq) || !std::isfinite(level))
            return EReplyDecode::NotFinite;
        if (freq < 0.0f)
            return EReplyDecode::NegativeFrequency;
        // Exact: a float's 24 bits times 10^6 fit a double.
        if (!isWithinEdges(double(freq) * 1e6, asked.start_hz, asked.stop_hz))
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
