// Reflectometer scan replies. The first byte is the number of frequencies asked for, the rest the reply.
// Oracle: an accepted reply gives the shorter of its count and the request, each point at its requested
// frequency and finite.
#include "FuzzEnvironment.h"

#include "core/services/abstract/ds/ScanWire.h"

#include <algorithm>
#include <cmath>

namespace ScanWire = ZData::DS::ScanWire;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzEnvironment::ensure();
    if (size < 1)
        return 0;
    const QByteArray payload = FuzzEnvironment::bytes(data + 1, size - 1);
    QVector<quint64> frequencies;
    for (int i = 0; i < data[0]; ++i)
        frequencies.append(1000000000ULL + quint64(i) * 1000000ULL);
    QVector<ZData::TScanPoint> points;
    quint16 slice_length = 0;
    if (ScanWire::decodeReply(payload, 8, frequencies, points, slice_length) != ScanWire::EReplyDecode::Ok)
        return 0;
    if (points.size() != std::min(int(slice_length), frequencies.size()))
        FuzzEnvironment::fail("another number of points than the shorter of the count and the request");
    if (ScanWire::REPLY_HEAD_BYTES + qint64(points.size()) * 8 > payload.size())
        FuzzEnvironment::fail("more points decoded than the reply carries");
    for (int i = 0; i < points.size(); ++i) {
        if (points.at(i).frequency != frequencies.at(i))
            FuzzEnvironment::fail("a point is not at its requested frequency");
        if (!std::isfinite(points.at(i).value.real()) || !std::isfinite(points.at(i).value.imag()))
            FuzzEnvironment::fail("a value that is not finite was accepted");
    }
    return 0;
}
