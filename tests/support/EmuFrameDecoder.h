#pragma once

#include "EmuFrame.h"

namespace TqsTest {

// Cuts frames out of a byte stream. Bytes before a start byte are skipped; a start byte whose header
// check fails is skipped too, so the decoder finds the next frame after garbage or a broken header.
// A frame whose CRC does not match is still returned, with crcValid false.
class EmuFrameDecoder {
public:
    void feed(const QByteArray& bytes);

    // Takes the next complete frame; false while none is complete.
    bool next(EmuFrame& frame);

    // Bytes dropped so far while looking for a frame.
    int skippedBytes() const { return m_skipped; }

    // Bytes held that do not form a complete frame yet.
    int pendingBytes() const { return m_buffer.size(); }

    void clear();

    // The first complete frame in bytes; an empty frame (command 0) when there is none.
    static EmuFrame firstIn(const QByteArray& bytes);

private:
    QByteArray m_buffer;
    int m_skipped = 0;
};

} // namespace TqsTest
