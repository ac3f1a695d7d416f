#pragma once

#include "core/services/HX/ds/EHXScanPP.h"
#include "ui/components/AScanParamsIndicator.h"

namespace ZData::HX {
class SHXCalibration;
class SHXDataScan;
class SHXDeviceParams;
} // namespace ZData::HX

namespace Ui::Components::HX {

// The two-port mode's sweep settings in the status bar.
class HXScanParamsIndicator : public AScanParamsIndicator {
    Q_OBJECT

public:
    HXScanParamsIndicator(ZData::HX::SHXCalibration* hx_calib, ZData::HX::SHXDataScan* hx_ds,
                          ZData::HX::SHXDeviceParams* hx_dp, QWidget* parent = nullptr);
    ~HXScanParamsIndicator() override;

public slots:
    void slotScanChangedPostProcess(ZData::HX::EHXScanPP changing_pp);
};

} // namespace Ui::Components::HX
