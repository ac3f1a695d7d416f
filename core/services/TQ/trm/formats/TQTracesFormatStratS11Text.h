#pragma once

#include "core/services/TQ/trm/ITQTracesFormatStrat.h"
#include "core/services/abstract/IFormatScanPointText.h"

namespace ZData::TQ::TrM::Formats {

// The reflectometer's trace file: six header lines (start, stop, point count, bandwidth, "!Data:"
// and the option line), then one line per point of frequency, real and imaginary part. The reader
// is positional: the values of lines 1 to 4 follow their last ":", lines 5 and 6 are skipped (the
// reference resistance is not read back), and one data line per declared point follows (blank lines
// passed over, lines beyond the count ignored).
class TQTracesFormatStratS11Text : public ITQTracesFormatStrat, public ZCore::IFormatScanPointText {
public:
    // A declared point count above this refuses the file; nothing is sized from it unchecked.
    static constexpr quint32 MAX_POINTS = 65536;

    bool write(TQTraceData& trace, QIODevice* device) override;
    // The trace of the header's start, stop and count; a count of 0 (an empty file too) is an empty
    // trace. The points' frequencies are taken as the file holds them. Null, with the reason logged,
    // for a header figure no trace can carry (a count above MAX_POINTS, a negative or non-finite
    // figure), a file holding fewer data lines than it declares, a line that is no point or a value
    // that is not finite.
    std::unique_ptr<TQTraceData> read(QIODevice* device) override;

    // Real, TAB, imaginary, LF.
    void writePoint(QTextStream& stream, const ZData::TScanPoint& point) override;
    // One data line: frequency in whole Hz, real, imaginary. False, with the point unchanged, when the
    // line holds no such fields or a value that is not finite.
    bool readPoint(QTextStream& stream, ZData::TScanPoint& point) override;

private:
    enum class ELine { POINT, DAMAGED, NOT_FINITE };
    static ELine parseLine(const QString& line, ZData::TScanPoint& point);
    static void logRefusal(const QString& reason);
};

} // namespace ZData::TQ::TrM::Formats
