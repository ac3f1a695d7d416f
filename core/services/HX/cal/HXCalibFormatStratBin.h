#pragma once

#include "core/services/HX/cal/AHXCalibFormatStrat.h"

namespace ZData::HX::CAL::Formats {

// The current calibration file ".cbinx": format tag, module, version and instrument identifier,
// the calibration, then the base name of the calibration kit it was made with.
class HXCalibFormatStratBin : public AHXCalibFormatStrat {
public:
    QString tag() const override { return QStringLiteral("HXCalibFormatStratBin"); }

    bool write(QIODevice& device, const HXCalibData& data, const QString& device_id) override;
    std::unique_ptr<HXCalibData> read(QIODevice& device, const QString& device_id) override;
};

} // namespace ZData::HX::CAL::Formats
