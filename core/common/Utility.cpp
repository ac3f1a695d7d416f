#include "core/common/Utility.h"

namespace ZCore::Utility {

void makeCrc32Table(Crc32Table& table)
{
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1U) ? (0xEDB88320U ^ (c >> 1)) : (c >> 1);
        table[n] = c;
    }
}

} // namespace ZCore::Utility
