#include "core/managers/dm/Crc32.h"

#include <zlib.h>

namespace ZData {

uint32_t calcCrc32(const char* first, const char* last, uint32_t crc)
{
    // zlib's sum is the same CRC-32/ISO-HDLC as the table loop of ZCore::Utility, about ten times
    // faster; frames are at most 65552 bytes, far below the 32-bit length zlib takes.
    return uint32_t(::crc32(uLong(crc), reinterpret_cast<const Bytef*>(first), uInt(last - first)));
}

} // namespace ZData
