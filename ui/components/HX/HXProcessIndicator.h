#pragma once

#include "ui/components/AProcessIndicator.h"

namespace ZData::HX {
class SHXCalibration;
class SHXDataScan;
} // namespace ZData::HX

namespace Ui::Components::HX {

// The two-port mode's process indicator: the shared widget on the two-port calibration and data scan.
class HXProcessIndicator : public AProcessIndicator {
    Q_OBJECT

public:
    HXProcessIndicator(ZData::HX::SHXCalibration* hx_calib, ZData::HX::SHXDataScan* hx_ds,
                       QWidget* parent = nullptr);
};

} // namespace Ui::Components::HX
