#pragma once

#include "core/services/HX/cal/AHXCalibFormatStrat.h"

namespace ZData::HX::CAL::Formats {

// The old calibration file ".cbin", read only: the instrument identifier and the calibration,
// without format tag, module, version or kit name.
class HXCalibFormatStratOldBin : public AHXCalibFormatStrat {
public:
    QString tag() const override { return QStringLiteral("HXCalibFormatStratOldBin"); }

    // Refused: the old format is never written.
    bool write(QIODevice& device, const HXCalibData& data, const QString& device_id) override;
    std::unique_ptr<HXCalibData> read(QIODevice& device, const QString& device_id) override;
};

} // namespace ZData::HX::CAL::Formats
