/*
 * Holds the two qint8 VCO tables of 3257 entries each, plus a filled count that transfers advance
 * chunk by chunk. readPairs fills both tables from interleaved pairs, and writeTable streams one
 * table out. Bounds are checked with 32-bit sums, so start plus length cannot wrap.
 */
#include "core/services/TQ/cal/TQCalibVCO.h"

#include "core/common/ZAssert.h"

#include <algorithm>

namespace ZData::TQ::CAL {

TQCalibVCO::TQCalibVCO() : ATQCalibData(1, 2) {}

void TQCalibVCO::clear()
{
    // Clearing restarts progress and zeroes both tables.
    resetFilledPoints();
    clearData();
}

void TQCalibVCO::resetFilledPoints()
{
    _filled = 0;
}

void TQCalibVCO::clearData()
{
    for (Table& table : _tables)
        table.fill(0);
}

TTQChunk TQCalibVCO::nextChunk(quint16 max)
{
    // Summed wide: a 16-bit sum could wrap below the start.
    const quint32 from = std::min<quint32>(_filled, POINTS_CAPACITY);
    // With 3006 filled and max 501, the end is capped at 3257, giving {3006, 251}. Once the tables
    // are full, every further chunk is {3257, 0}.
    const quint32 end = std::min<quint32>(from + max, POINTS_CAPACITY);
    _filled = static_cast<quint16>(end);
    return {static_cast<quint16>(from), static_cast<quint16>(end - from)};
}

bool TQCalibVCO::readPairs(QDataStream& stream, quint16 start_idx, quint16 length)
{
    // The refusal does not depend on Z_ASSERT, so a chunk past the end leaves the tables
    // unchanged.
    const bool fits = quint32(start_idx) + length <= POINTS_CAPACITY;
    Z_ASSERT((start_idx + length) <= POINTS_CAPACITY);
    if (!fits)
        return false;
    // For each index, the table 0 entry is read before the table 1 entry.
    for (quint32 i = start_idx; i < quint32(start_idx) + length; ++i)
        stream >> _tables[0][i] >> _tables[1][i];
    return true;
}

bool TQCalibVCO::writeTable(QDataStream& stream, quint16 start_idx, quint16 length, int table) const
{
    const Table* vco_arr = getTable(table);
    Z_ASSERT((vco_arr) != nullptr);
    if (vco_arr == nullptr || quint32(start_idx) + length > POINTS_CAPACITY)
        return false;
    for (quint32 i = start_idx; i < quint32(start_idx) + length; ++i)
        stream << (*vco_arr)[i];
    return true;
}

const TQCalibVCO::Table* TQCalibVCO::getTable(int table) const
{
    return table == 0 || table == 1 ? &_tables[table] : nullptr;
}

TQCalibVCO::Table* TQCalibVCO::getTable(int table)
{
    return table == 0 || table == 1 ? &_tables[table] : nullptr;
}

} // namespace ZData::TQ::CAL
