// Scan replies: the two-port sweep reply (channel and request size from the first two bytes) and the
// test-mode debug reply (point count from the first two bytes). Oracle: a decoded reply has no more
// points than it claims, than were asked for or than its bytes carry, each at its requested frequency.
#include "FuzzEnvironment.h"

#include "core/services/HX/ds/HXScanWire.h"
#include "core/services/qftest/ds/QFTDebugDataCodec.h"

using namespace ZData::HX;

namespace {

void checkChannel(const QVector<ZData::TScanPoint>& points, int expected, const QVector<quint64>& frequencies)
{
    if (points.size() != expected)
        FuzzEnvironment::fail("a channel holds another number of points than decoded");
    for (int i = 0; i < points.size(); ++i) {
        if (points.at(i).frequency != frequencies.at(i))
            FuzzEnvironment::fail("a point is not at its requested frequency");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzEnvironment::ensure();
    if (size < 2)
        return 0;
    const QByteArray payload = FuzzEnvironment::bytes(data + 2, size - 2);

    const auto channel = static_cast<EHXScanChannels>(data[0] % 4);
    QVector<quint64> frequencies;
    for (int i = 0; i < data[1]; ++i)
        frequencies.append(1000000 + quint64(i) * 1000);
    DS::HXScanWire::TScanReply reply;
    if (DS::HXScanWire::decodeScanReply(payload, channel, frequencies, reply) ==
        DS::HXScanWire::EReplyDecode::Ok) {
        if (reply.points > frequencies.size() || reply.points > reply.slice_length)
            FuzzEnvironment::fail("more points decoded than claimed or asked for");
        const int pair = 8;
        const int per_point = channel == EHXScanChannels::BOTH ? 2 * pair : pair;
        if (DS::HXScanWire::REPLY_HEAD_BYTES + qint64(reply.points) * per_point > payload.size())
            FuzzEnvironment::fail("more points decoded than the reply carries");
        if (channel != EHXScanChannels::S21)
            checkChannel(reply.s11, reply.points, frequencies);
        if (channel != EHXScanChannels::S11)
            checkChannel(reply.s21, reply.points, frequencies);
    }

    const quint16 points = quint16(data[0] | (data[1] << 8));
    QVector<ZData::QFT::DS::QFTDebugDataCodec::TReadings> readings;
    if (ZData::QFT::DS::QFTDebugDataCodec::decodeReply(payload, points, readings)) {
        if (readings.size() != points ||
            qint64(points) * ZData::QFT::DS::QFTDebugDataCodec::REPLY_POINT_BYTES > payload.size())
            FuzzEnvironment::fail("more debug readings than the reply carries");
    }
    return 0;
}
