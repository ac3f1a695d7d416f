#pragma once

#include "core/services/TQ/ds/ETQScanPP.h"
#include "ui/components/AScanParamsIndicator.h"

namespace ZData::TQ {
class STQCalibration;
class STQDataScan;
class STQDeviceParams;
} // namespace ZData::TQ

namespace Ui::Components::TQ {

// The reflectometer mode's sweep settings in the status bar.
class TQScanParamsIndicator : public AScanParamsIndicator {
    Q_OBJECT

public:
    TQScanParamsIndicator(ZData::TQ::STQCalibration* tq_calib, ZData::TQ::STQDataScan* tq_ds,
                          ZData::TQ::STQDeviceParams* tq_dp, QWidget* parent = nullptr);
    ~TQScanParamsIndicator() override;

public slots:
    void slotScanChangedPostProcess(ZData::TQ::ETQScanPP changing_pp);
};

} // namespace Ui::Components::TQ
