#pragma once

#include "ui/components/AProcessIndicator.h"

namespace Ui::Components::HX {

// The two-port mode's process indicator: the shared widget on the two-port calibration and data scan.
class HXProcessIndicator : public AProcessIndicator {
    Q_OBJECT

public:
    HXProcessIndicator(ZData::Abstract::ASCalibration* hx_calib, ZData::Abstract::ASDataScan* hx_ds,
                       QWidget* parent = nullptr);

private:
    void initConnections();
};

} // namespace Ui::Components::HX
