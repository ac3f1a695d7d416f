#pragma once

#include "ui/components/AProcessIndicator.h"

namespace ZData::TQ {
class STQCalibration;
class STQDataScan;
} // namespace ZData::TQ

namespace Ui::Components::TQ {

// The reflectometer mode's process indicator: the shared widget on the reflectometer calibration and data
// scan.
class TQProcessIndicator : public AProcessIndicator {
    Q_OBJECT

public:
    TQProcessIndicator(ZData::TQ::STQCalibration* tq_calib, ZData::TQ::STQDataScan* tq_ds,
                       QWidget* parent = nullptr);
};

} // namespace Ui::Components::TQ
