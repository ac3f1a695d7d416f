// Spectrum scan replies. The first byte is the number of points asked for, of a slice from 100 MHz in 1 MHz
// steps; the rest is the reply. Oracle: an accepted reply holds no more points than asked for or than its
// bytes carry, every frequency and level finite, every frequency within the slice.
#include "FuzzEnvironment.h"

#include "core/services/kmo/ds/KMOScanWire.h"

#include <cmath>

namespace KMOScanWire = ZData::KMO::DS::KMOScanWire;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzEnvironment::ensure();
    if (size < 1)
        return 0;
    const QByteArray payload = FuzzEnvironment::bytes(data + 1, size - 1);
    KMOScanWire::TSliceAsked asked;
    asked.count = data[0];
    asked.start_hz = 100000000ULL;
    asked.stop_hz = asked.start_hz + quint64(asked.count > 0 ? asked.count - 1 : 0) * 1000000ULL;
    QVector<ZData::KMO::DS::KMOScanPoint> points;
    if (KMOScanWire::decodeScanReply(payload, asked, points) != KMOScanWire::EReplyDecode::Ok)
        return 0;
    if (points.size() > asked.count || qint64(points.size()) * KMOScanWire::POINT_BYTES > payload.size())
        FuzzEnvironment::fail("more points than asked for or than the reply carries");
    for (const ZData::KMO::DS::KMOScanPoint& point : points) {
        if (!std::isfinite(point.freq) || !std::isfinite(point.level))
            FuzzEnvironment::fail("a value that is not finite was accepted");
        // Within the slice, give or take the rounding of a 32-bit float.
        if (point.freq < 99.999f || point.freq > float(asked.stop_hz) / 1e6f + 0.001f)
            FuzzEnvironment::fail("a frequency outside the slice was accepted");
    }
    return 0;
}
