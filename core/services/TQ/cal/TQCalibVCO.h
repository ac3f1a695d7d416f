#pragma once

#include "core/services/TQ/cal/ATQCalibData.h"

#include <QDataStream>
#include <array>

namespace ZData::TQ::CAL {

// A chunk of a record to transfer: its first index and how many entries it holds.
struct TTQChunk {
    quint16 start = 0;
    quint16 count = 0;
};

// The reflectometer's two VCO tables. Interleaved (replies, files) the entry of table 0 comes first
// in every pair. Stored, transferred and saved unchanged, never interpreted here.
class TQCalibVCO : public ATQCalibData {
public:
    static constexpr quint16 POINTS_CAPACITY = 3257;
    using Table = std::array<qint8, POINTS_CAPACITY>;

    TQCalibVCO();

    void clear() override;
    void resetFilledPoints() override;
    void clearData() override;

    // The next at most max entries from the filled count on; advances the filled count.
    TTQChunk nextChunk(quint16 max);
    bool isFilled() const { return _filled > POINTS_CAPACITY - 1; }
    quint16 getFilled() const { return _filled; }

    // Reads length pairs (table 0, then table 1) into the entries from start_idx on. A chunk that
    // passes the tables' end is refused whole and nothing is read.
    bool readPairs(QDataStream& stream, quint16 start_idx, quint16 length);
    // Writes length entries of table 0 or 1 from start_idx on; refused for another table or a
    // chunk past the end.
    bool writeTable(QDataStream& stream, quint16 start_idx, quint16 length, int table) const;

    // Table 0 or 1, null for another index.
    const Table* getTable(int table) const;
    Table* getTable(int table);

private:
    quint16 _filled = 0;
    Table _tables[2]{};
};

} // namespace ZData::TQ::CAL
