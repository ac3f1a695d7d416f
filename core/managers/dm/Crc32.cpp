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
    return ZCore::Utility::computeCrc32(crcTable(), first, static_cast<std::size_t>(last - first), crc);
}

} // namespace ZData
