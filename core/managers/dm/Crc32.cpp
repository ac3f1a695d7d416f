#include "core/managers/dm/Crc32.h"

#include "core/common/Utility.h"

namespace ZData {

namespace {
const ZCore::Utility::Crc32Table& crcTable()
{
    static const ZCore::Utility::Crc32Table table = [] {
        ZCore::Utility::Crc32Table t{};
        ZCore::Utility::makeCrc32Table(t);
        return t;
    }();
    return table;
}
} // namespace

uint32_t calcCrc32(const char* first, const char* last, uint32_t crc)
{
    const ZCore::Utility::Crc32Table& table = crcTable();
    uint32_t reg = ~crc;
    for (const char* p = first; p < last; ++p)
        reg = (reg >> 8) ^ table[(reg ^ static_cast<uint8_t>(*p)) & 0xFFU];
    return ~reg;
}

} // namespace ZData
