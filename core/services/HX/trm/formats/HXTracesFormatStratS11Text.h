#pragma once

#include "core/services/HX/trm/formats/HXTracesFormatStratText.h"

namespace ZData::HX::TrM::Formats {

// One channel per file: "s1p" (channel 1, S11) and "s21p" (channel 2, S21). Lines: frequency in
// Hz, real, imaginary. Reads our own files and plain Touchstone files; of a two-port line the S21
// pair is taken for channel 2.
class HXTracesFormatStratS11Text : public HXTracesFormatStratText {
public:
    // The channel is clamped to 1 .. 2.
    explicit HXTracesFormatStratS11Text(quint16 channel);

    bool write(HXTraceData& trace, QIODevice* device) override;
    std::unique_ptr<HXTraceData> read(QIODevice* device) override;
    // A two-channel trace keeps only the channel that was written.
    void finishWrite(HXTraceData& trace) override;

    // Real, TAB, imaginary, LF.
    void writePoint(QTextStream& stream, const ZData::TScanPoint& point) override;
    // Frequency, real, imaginary.
    bool readPoint(QTextStream& stream, ZData::TScanPoint& point) override;

    quint16 getChannel() const { return _channel; }

private:
    quint16 _channel;
};

} // namespace ZData::HX::TrM::Formats
