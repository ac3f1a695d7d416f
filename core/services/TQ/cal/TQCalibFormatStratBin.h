#pragma once

#include "core/services/TQ/cal/ATQCalibFormatStrat.h"

namespace ZData::TQ::CAL::Formats {

// The current calibration file ".cbinx": format tag, module, version and instrument identifier,
// the calibration, then the base name of the calibration kit it was made with.
class TQCalibFormatStratBin : public ATQCalibFormatStrat {
public:
    QString tag() const override { return QStringLiteral("TQCalibFormatStratBin"); }

    bool write(QIODevice& device, const TQCalibData& data, const QString& device_id) override;
    std::unique_ptr<TQCalibData> read(QIODevice& device, const QString& device_id) override;
};

} // namespace ZData::TQ::CAL::Formats
