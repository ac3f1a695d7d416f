#pragma once

#include "ui/components/ACalibIndicator.h"

namespace ZData::HX {
class SHXCalibration;
class SHXDataScan;
} // namespace ZData::HX

namespace Ui::Components::HX {

// The two-port calibration line: "S", "O", "L" in the colour of the reflection range, "+" and "T" in
// that of the transmission range; "Factory" (or "No calibration" on an instrument without one) when
// the user measured nothing. Redrawn on every range-match update of the calibration service.
class HXCalibIndicator : public ACalibIndicator {
    Q_OBJECT

public:
    HXCalibIndicator(ZData::HX::SHXCalibration* hx_calib, ZData::HX::SHXDataScan* hx_ds, ::MainWindow* parent);

    void updateText() override;

private:
    ZData::HX::SHXCalibration* _hx_calib = nullptr;
    ZData::HX::SHXDataScan* _hx_ds = nullptr;
};

} // namespace Ui::Components::HX
