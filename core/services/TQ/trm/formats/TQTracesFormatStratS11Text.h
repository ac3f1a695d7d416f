#pragma once

#include "core/services/TQ/trm/ITQTracesFormatStrat.h"
#include "core/services/abstract/IFormatScanPointText.h"

namespace ZData::TQ::TrM::Formats {

// The reflectometer's trace file: six header lines (start, stop, point count, bandwidth, "!Data:"
// and the option line), then one line per point of frequency, real and imaginary part. The reader
// is positional: the values of lines 1 to 4 follow their last ":", lines 5 and 6 are skipped (the
// reference resistance is not read back), and the declared count of white-space separated triples
// follows, missing ones reading as zero.
class TQTracesFormatStratS11Text : public ITQTracesFormatStrat, public ZCore::IFormatScanPointText {
public:
    // A declared point count above this refuses the file; nothing is sized from it unchecked.
    static constexpr quint32 MAX_POINTS = 65536;

    bool write(TQTraceData& trace, QIODevice* device) override;
    // Null, with the reason logged, for a file whose header ends early or holds a value no trace
    // can carry (a count above MAX_POINTS, a negative or non-finite figure), or whose data hold a
    // value that is not finite.
    std::unique_ptr<TQTraceData> read(QIODevice* device) override;

    // Real, TAB, imaginary, LF.
    void writePoint(QTextStream& stream, const ZData::TScanPoint& point) override;
    // Frequency, real, imaginary; a field the stream cannot read gives 0. False, with the point
    // unchanged, only for a value that is not finite.
    bool readPoint(QTextStream& stream, ZData::TScanPoint& point) override;

private:
    static void logRefusal(const QString& reason);
};

} // namespace ZData::TQ::TrM::Formats
