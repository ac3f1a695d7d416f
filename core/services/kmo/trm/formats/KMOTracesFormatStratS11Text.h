#pragma once

#include "core/services/abstract/IFormatScanPointText.h"
#include "core/services/kmo/trm/IKMOTracesFormatStrat.h"

namespace ZData::KMO::TrM::Formats {

// The spectrum trace file: six header lines (start, stop, point count, bandwidth, "!Data:" and the
// option line), then one line per point of frequency in whole Hz, a TAB, the level and a TAB. The
// reader is lenient and positional: the figures of lines 1 to 4 follow their last ":", then the
// declared count of lines is read, one point each; a line without two fields, or a field that is no
// number, leaves its point or value at 0, and points missing at the end stay 0.
class KMOTracesFormatStratS11Text : public IKMOTracesFormatStrat, public ZCore::IFormatScanPointText {
public:
    // A declared point count above this refuses the file; nothing is sized from it unchecked.
    static constexpr quint32 MAX_POINTS = 65535;

    // The points of fetchData, so a holder is refreshed from the chart first.
    bool write(KMOTraceData& trace, QIODevice* device) override;
    // Null, with the reason logged, for a file whose header ends early or holds a figure no trace can
    // carry (a point count negative, not a number or above MAX_POINTS; a negative or non-finite
    // frequency; a bandwidth beyond 32 bits).
    std::unique_ptr<KMOTraceData> read(QIODevice* device) override;

    // The level (the record's first float), TAB, LF.
    void writePoint(QTextStream& stream, const ZData::TScanPoint& point) override;
    // Frequency in Hz and level into the record, as the reader takes a data line; false when the
    // stream holds fewer than two fields.
    bool readPoint(QTextStream& stream, ZData::TScanPoint& point) override;

    // The point of a data line's first two fields: frequency in Hz to MHz, level; a field that is no
    // finite number (or a frequency that is negative or beyond 1e18 Hz) reads 0.
    static DS::KMOScanPoint parsePoint(const QString& hz, const QString& level);
};

} // namespace ZData::KMO::TrM::Formats
