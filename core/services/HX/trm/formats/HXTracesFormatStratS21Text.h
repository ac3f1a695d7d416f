#pragma once

#include "core/services/HX/trm/formats/HXTracesFormatStratText.h"

namespace ZData::HX::TrM::Formats {

// Both channels in one file ("s2p"): frequency, S11, S21, and zeros for S12 and S22.
class HXTracesFormatStratS21Text : public HXTracesFormatStratText {
public:
    bool write(HXTraceData& trace, QIODevice* device) override;
    std::unique_ptr<HXTraceData> read(QIODevice* device) override;

    // Real, TAB, imaginary; the caller adds the separators.
    void writePoint(QTextStream& stream, const ZData::TScanPoint& point) override;
    // Real and imaginary only; the frequency is the line's.
    bool readPoint(QTextStream& stream, ZData::TScanPoint& point) override;
};

} // namespace ZData::HX::TrM::Formats
