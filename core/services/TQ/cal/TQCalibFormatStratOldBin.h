#pragma once

#include "core/services/TQ/cal/ATQCalibFormatStrat.h"

namespace ZData::TQ::CAL::Formats {

// The old calibration file ".cbin", read only: the calibration from the instrument identifier to
// the VCO tables, without format tag, module, version or kit name.
class TQCalibFormatStratOldBin : public ATQCalibFormatStrat {
public:
    QString tag() const override { return QStringLiteral("TQCalibFormatStratOldBin"); }

    // Refuses: the old format is only read.
    bool write(QIODevice& device, const TQCalibData& data, const QString& device_id) override;
    std::unique_ptr<TQCalibData> read(QIODevice& device, const QString& device_id) override;
};

} // namespace ZData::TQ::CAL::Formats
