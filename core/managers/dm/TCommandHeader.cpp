#include "core/managers/dm/TCommandHeader.h"

namespace ZData {

namespace {
uint16_t g_frame_index = 0xFFFF;

// The carry is folded in once, not repeatedly, when the check word is made and when it is tested.
// This is part of the wire format: folding until no carry is left would judge some headers
// differently from the instrument.
uint32_t foldOnce(uint32_t sum)
{
    return sum + (sum >> 16);
}
} // namespace

TCommandHeader::TCommandHeader(uint16_t cmd, uint16_t device_fulltype, uint16_t arg, uint16_t data_len,
                               uint16_t frame_index, uint16_t hdr_check)
    : cmd(cmd), data_len(data_len), device_fulltype(device_fulltype), frame_index(frame_index), arg(arg),
      hdr_check(hdr_check)
{
}

TCommandHeader& TCommandHeader::stamp()
{
    nextFrameIndex();
    frame_index = g_frame_index;
    if (hdr_check == 0) {
        const uint32_t sum = uint32_t(cmd) + frame_index + device_fulltype + arg + data_len;
        hdr_check = uint16_t(~foldOnce(sum) & 0xFFFFU);
    }
    return *this;
}

bool TCommandHeader::isValid() const
{
    const uint32_t sum = uint32_t(cmd) + frame_index + device_fulltype + arg + data_len + hdr_check;
    return (foldOnce(sum) & 0xFFFFU) == 0xFFFFU;
}

uint16_t TCommandHeader::frameIndex()
{
    return g_frame_index;
}

void TCommandHeader::nextFrameIndex()
{
    ++g_frame_index;
}

void TCommandHeader::resetFrameIndex()
{
    g_frame_index = 0xFFFF;
}

QDataStream& operator<<(QDataStream& out, const TCommandHeader& header)
{
    return out << header.cmd << header.frame_index << header.device_fulltype << header.arg << header.data_len
               << header.hdr_check;
}

QDataStream& operator>>(QDataStream& in, TCommandHeader& header)
{
    return in >> header.cmd >> header.frame_index >> header.device_fulltype >> header.arg >>
           header.data_len >> header.hdr_check;
}

} // namespace ZData
