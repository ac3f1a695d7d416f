/*
 * Holds the two VCO tables and a fill cursor. takeNextChunk hands out consecutive blocks up to the
 * capacity, and readChunk fills the entries of a block that has arrived.
 */
#include "core/services/HX/cal/HXCalibVCO.h"

#include "core/common/ZAssert.h"

#include <algorithm>

namespace ZData::HX::CAL {

HXCalibVCO::HXCalibVCO()
{
    _term_counter.setCount(2);
}

void HXCalibVCO::clear()
{
    resetFilledPoints();
    clearData();
}

void HXCalibVCO::resetFilledPoints()
{
    _filled_points = 0;
}

void HXCalibVCO::clearData()
{
    _first.fill(0);
    _second.fill(0);
}

void HXCalibVCO::takeNextChunk(quint16& start, quint16& count, quint16 chunk)
{
    // Summed wide: a 16-bit sum could wrap below the start.
    const quint32 from = std::min<quint32>(_filled_points, POINTS_CAPACITY);
    const quint32 end = std::min<quint32>(from + chunk, POINTS_CAPACITY);
    // The cursor moves before the block arrives. Example: filled 2037, chunk 2037 gives start
    // 2037, count 1220 and cursor 3257, so isFilled holds.
    _filled_points = static_cast<quint16>(end);
    start = static_cast<quint16>(from);
    count = static_cast<quint16>(end - from);
}

bool HXCalibVCO::readChunk(QDataStream& stream, quint16 start_idx, quint16 length)
{
    const bool fits = quint32(start_idx) + length <= POINTS_CAPACITY;
    Z_ASSERT((start_idx + length) <= POINTS_CAPACITY);
    if (!fits)
        return false;
    // Each entry reads the second table's value first, in the order of the stream.
    for (quint32 i = start_idx; i < quint32(start_idx) + length; ++i)
        stream >> _second[i] >> _first[i];
    return true;
}

} // namespace ZData::HX::CAL
