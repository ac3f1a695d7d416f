/*
 * Buffers incoming bytes and cuts whole frames from the front of the buffer, counting every byte
 * it discards. feed only appends and next does all the scanning, so a caller feeds and then calls
 * next until it returns false.
 */
#include "EmuFrameDecoder.h"

namespace TqsTest {

using namespace EmuCodec;

void EmuFrameDecoder::feed(const QByteArray& bytes)
{
    m_buffer.append(bytes);
}

bool EmuFrameDecoder::next(EmuFrame& frame)
{
    for (;;) {
        const int start = m_buffer.indexOf(char(FRAME_START));
        if (start < 0) {
            m_skipped += m_buffer.size();
            m_buffer.clear();
            return false;
        }
        if (start > 0) {
            m_skipped += start;
            m_buffer.remove(0, start);
        }
        // A start byte with fewer than thirteen bytes behind it is kept, to be checked again once
        // more bytes arrive.
        if (m_buffer.size() < HEAD_SIZE)
            return false;
        const EmuHeader header = parseHeader(m_buffer.constData() + 1);
        if (!isHeaderCheckValid(header)) {
            ++m_skipped;
            // Only the false start byte is dropped, so a real frame that begins inside the
            // rejected header is still found.
            m_buffer.remove(0, 1);
            continue;
        }
        const int total = HEAD_SIZE + header.dataLen + CRC_SIZE;
        if (m_buffer.size() < total)
            return false;
        frame.header = header;
        frame.data = m_buffer.mid(HEAD_SIZE, header.dataLen);
        frame.crc = readU32(m_buffer, HEAD_SIZE + header.dataLen);
        frame.crcValid = frame.crc == crc32Of(m_buffer.mid(1, HEAD_SIZE - 1 + header.dataLen));
        m_buffer.remove(0, total);
        return true;
    }
}

void EmuFrameDecoder::clear()
{
    m_buffer.clear();
    m_skipped = 0;
}

EmuFrame EmuFrameDecoder::firstIn(const QByteArray& bytes)
{
    EmuFrameDecoder decoder;
    decoder.feed(bytes);
    EmuFrame frame;
    return decoder.next(frame) ? frame : EmuFrame();
}

} // namespace TqsTest
