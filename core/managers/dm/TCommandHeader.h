#pragma once

#include <QDataStream>
#include <cstdint>

namespace ZData {

// Header of a command frame. The fields are kept in this order in memory; on the wire they go as
// cmd, frame_index, device_fulltype, arg, data_len, hdr_check (see the stream operators).
struct TCommandHeader {
    // Bytes of a frame before the data: start byte and the six header words.
    static constexpr int FRAME_HEAD_SIZE = 13;
    // Bytes of the header words alone.
    static constexpr int WIRE_SIZE = 12;
    static constexpr int CRC_SIZE = 4;

    uint16_t cmd = 0;
    uint16_t data_len = 0;
    uint16_t device_fulltype = 0;
    uint16_t frame_index = 0;
    uint16_t arg = 0;
    uint16_t hdr_check = 0;

    TCommandHeader() = default;
    TCommandHeader(uint16_t cmd, uint16_t device_fulltype, uint16_t arg, uint16_t data_len,
                   uint16_t frame_index = 0, uint16_t hdr_check = 0);

    uint16_t command() const { return cmd; }
    uint16_t dataLen() const { return data_len; }
    uint16_t deviceFullType() const { return device_fulltype; }
    // Bytes that follow the frame head: the data and the CRC. Wider than the field so that a
    // length near 0xFFFF cannot wrap.
    uint32_t bodySize() const { return uint32_t(data_len) + CRC_SIZE; }

    // Takes the next frame index and, unless a check word is already set, computes it.
    TCommandHeader& stamp();
    bool isValid() const;

    // The process-wide frame index shared by every transport.
    static uint16_t frameIndex();
    static void nextFrameIndex();
    static void resetFrameIndex();

    friend bool operator==(const TCommandHeader& a, const TCommandHeader& b)
    {
        return a.cmd == b.cmd && a.data_len == b.data_len && a.device_fulltype == b.device_fulltype &&
               a.frame_index == b.frame_index && a.arg == b.arg && a.hdr_check == b.hdr_check;
    }
    friend bool operator!=(const TCommandHeader& a, const TCommandHeader& b) { return !(a == b); }
};

// Wire order; the caller sets the stream's byte order (little-endian for frames).
QDataStream& operator<<(QDataStream& out, const TCommandHeader& header);
QDataStream& operator>>(QDataStream& in, TCommandHeader& header);

} // namespace ZData
