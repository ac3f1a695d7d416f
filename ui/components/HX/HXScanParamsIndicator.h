#pragma once

#include "core/managers/dm/EDeviceOptions.h"
#include "core/services/HX/ds/EHXScanPP.h"
#include "ui/components/AScanParamsIndicator.h"

#include <QPointer>

namespace ZData::HX {
class SHXCalibration;
class SHXDataScan;
class SHXDeviceParams;
namespace DS {
class HXRangeSliced;
}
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
    void slotLangLoaded();
    void slotRangeUpdated();
    void slotChangedBandwidthIdx();
    void slotGotDeviceParams(ZData::EDeviceOptions option);
    void slotScanChangedPostProcess(ZData::HX::EHXScanPP changing_pp);
    void slotChangedElDelayValue();

private:
    void initConnections();
    void updateRangeLabels();
    void updateBandwidthLabel();
    void updateElDelayMark();

    ZData::HX::SHXCalibration* _hx_calib = nullptr;
    ZData::HX::SHXDataScan* _hx_ds = nullptr;
    // The slicer goes with the service's resources, which may unload before this indicator.
    QPointer<ZData::HX::DS::HXRangeSliced> _hx_ds_range;
    ZData::HX::SHXDeviceParams* _hx_dp = nullptr;
};

} // namespace Ui::Components::HX
