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
    // Null, with the reason logged, for a file whose header ends early or holds a figure no trace can
    // carry (a point count of zero, negative, not a number or above MAX_POINTS; a negative or non-finite
    // frequency; start above stop; a bandwidth beyond 32 bits), that holds fewer data lines than it
    // declares, a line without two fields, a frequency that is no frequency, a level that is no finite
    // number, or frequencies that leave start..stop or do not rise.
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
