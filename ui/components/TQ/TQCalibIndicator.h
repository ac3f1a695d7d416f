#pragma once

#include "ui/components/ACalibIndicator.h"

namespace ZData::TQ {
class STQCalibration;
class STQDataScan;
} // namespace ZData::TQ

namespace Ui::Components::TQ {

// The reflectometer calibration line: "S", "O", "L" for the measured standards in the colour of the
// calibration range's match with the scan range, or "Factory" while only the instrument's calibration
// is active. Redrawn on every range-match update of the calibration service.
class TQCalibIndicator : public ACalibIndicator {
    Q_OBJECT

public:
    TQCalibIndicator(ZData::TQ::STQCalibration* tq_calib, ZData::TQ::STQDataScan* tq_ds,
                     ::MainWindow* parent);

    void updateText() override;

private:
    ZData::TQ::STQCalibration* _tq_calib = nullptr;
    ZData::TQ::STQDataScan* _tq_ds = nullptr;
};

} // namespace Ui::Components::TQ
