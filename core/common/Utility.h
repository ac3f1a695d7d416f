#pragma once

#include <array>
#include <cstdint>

namespace ZCore::Utility {

using Crc32Table = std::array<uint32_t, 256>;

// Table of the reflected CRC-32 with the polynomial 0xEDB88320 (CRC-32/ISO-HDLC).
void makeCrc32Table(Crc32Table& table);

} // namespace ZCore::Utility
