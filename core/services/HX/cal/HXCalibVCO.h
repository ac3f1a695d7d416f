#pragma once

#include "core/services/HX/cal/AHXCalibData.h"

#include <QDataStream>
#include <array>

namespace ZData::HX::CAL {

// The two VCO tables that travel with every calibration; read from the instrument in parts and
// stored in calibration files, never interpreted here.
class HXCalibVCO : public AHXCalibData {
public:
    static constexpr quint16 POINTS_CAPACITY = 3257;
    using Table = std::array<qint8, POINTS_CAPACITY>;

    HXCalibVCO();

    void clear() override;
    void resetFilledPoints() override;
    void clearData() override;

    // Next block of the tables to request, at most chunk entries; advances the filled count.
    void takeNextChunk(quint16& start, quint16& count, quint16 chunk);
    bool isFilled() const { return _filled_points > POINTS_CAPACITY - 1; }
    quint16 getFilledPoints() const { return _filled_points; }

    // Reads length pairs (second table entry, then first) into the entries from start_idx on.
    // A block that passes the tables' end is refused whole and nothing is read.
    bool readChunk(QDataStream& stream, quint16 start_idx, quint16 length);

    const Table& getFirstTable() const { return _first; }
    const Table& getSecondTable() const { return _second; }
    Table& firstTable() { return _first; }
    Table& secondTable() { return _second; }

private:
    quint16 _filled_points = 0;
    Table _first{};
    Table _second{};
};

} // namespace ZData::HX::CAL
