#pragma once

#include "core/services/abstract/IFormatScanPointText.h"
#include "core/services/kmo/trm/IKMOTracesFormatStrat.h"

#include <optional>

namespace ZData::KMO::TrM::Formats {

// The spectrum trace file: six header lines (start, stop, point count, bandwidth, "!Data:" and the
// option line), then one line per point of frequency in whole Hz, a TAB, the level and a TAB. The
// reader is positional: the figures of lines 1 to 4 follow their last ":", then one data line per
// declared point (blank lines passed over, lines beyond the count ignored).
class KMOTracesFormatStratS11Text : public IKMOTracesFormatStrat, public ZCore::IFormatScanPointText {
public:
    // A declared point count above this refuses the file; nothing is sized from it unchecked.
    static constexpr quint32 MAX_POINTS = 65535;

    // The points of fetchData, so a holder is refreshed from the chart first.
    bool write(KMOTraceData& trace, QIODevice* device) override;
    // The trace of the header's start, stop and count; a count of 0 (an empty file too) is an empty
    // trace. The points' frequencies are taken as the file holds them. Null, with the reason logged,
    // for a header figure no trace can carry (a point count negative, not a number or above MAX_POINTS;
    // a negative or non-finite frequency; a bandwidth beyond 32 bits), a file holding fewer data lines
    // than it declares, a line without two fields, a frequency that is no frequency or a level that is
    // no finite number.
    std::unique_ptr<KMOTraceData> read(QIODevice* device) override;

    // The level (the record's first float), TAB, LF.
    void writePoint(QTextStream& stream, const ZData::TScanPoint& point) override;
    // Frequency in Hz and level of one data line into the record; false, with the record unchanged,
    // when the line holds no point.
    bool readPoint(QTextStream& stream, ZData::TScanPoint& point) override;

    // The point of a data line's first two fields: frequency in Hz to MHz, level. Empty, with the reason
    // for point `index`, when the frequency is negative, no number or beyond 1e18 Hz, or the level is
    // no finite number.
    static std::optional<DS::KMOScanPoint> parsePoint(const QString& hz, const QString& level, int index,
                                                      QString& refusal);
};

} // namespace ZData::KMO::TrM::Formats
