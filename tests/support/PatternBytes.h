#pragma once

#include <QByteArray>

namespace TqsTest {

// Bytes that differ from their neighbours and repeat only every 256, so a byte that lands in the
// wrong place shows: (i × 31 + 7) mod 256.
inline QByteArray patternBytes(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 31 + 7) & 0xFF);
    return bytes;
}

} // namespace TqsTest
