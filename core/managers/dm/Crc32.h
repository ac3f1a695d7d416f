#pragma once

#include <cstdint>

namespace ZData {

// CRC-32/ISO-HDLC (the one of Ethernet and zlib) of the bytes [first, last).
// A previous result passed as `crc` continues the sum over a following range, so that
// calcCrc32(b, c, calcCrc32(a, b)) == calcCrc32(a, c).
uint32_t calcCrc32(const char* first, const char* last, uint32_t crc = 0);

} // namespace ZData
