#pragma once

#include <QByteArray>

// Frames written out byte by byte, for tests that check the wire against known bytes.
namespace TqsTest::EmuSampleFrames {

// The first device-ID request after a port opens (frame index 0, full type 0xFFFF).
inline const QByteArray ID_REQUEST = QByteArray::fromHex("aa08d00000ffff00000000f72fdf5ed736");
// The same request with frame index 2.
inline const QByteArray ID_REQUEST_2 = QByteArray::fromHex("aa08d00200ffff00000000f52f60ec1400");
// The answer of a type-100 device with ID words 1, 2, 3 to ID_REQUEST.
inline const QByteArray ID_REPLY = QByteArray::fromHex("aa08d00000640000000c00872f010000000200000003000000"
                                                       "10acae01");
// A keep-alive with frame index 1 (no reply).
inline const QByteArray KEEP_ALIVE = QByteArray::fromHex("aa00d00100ffff00000000fe2f56f8db0e");

} // namespace TqsTest::EmuSampleFrames
