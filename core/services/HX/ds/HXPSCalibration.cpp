/*
 * A pipeline step that applies the two-port calibration to the points of one channel, reading
 * which channel it is from the pipeline that owns the step. The default constructor takes the HX
 * preset's calibration service and the services constructor takes its hx_calib member; both end in
 * the pointer constructor, which asserts that the pointer is not null.
 */
#include "core/services/HX/ds/HXPSCalibration.h"

#include "core/common/ZAssert.h"
#include "core/services/HX/ds/EHXScanChannels.h"
#include "core/services/HX/ds/HXScanPipeline.h"
#include "core/services/HX/ds/IHXCalibrationCorrection.h"
#include "core/services/HX/ds/THXStepServices.h"

namespace ZData::HX::DS {

HXPSCalibration::HXPSCalibration() : HXPSCalibration(THXStepServices::presetCalibration()) {}

HXPSCalibration::HXPSCalibration(const THXStepServices& services) : HXPSCalibration(services.hx_calib) {}

HXPSCalibration::HXPSCalibration(IHXCalibrationCorrection* hx_calib) : _hx_calib(hx_calib)
{
    Z_ASSERT((_hx_calib) != nullptr);
}

void HXPSCalibration::execute(QVector<TScanPoint>& data)
{
    // _owner is the pipeline the step runs in; only an HXScanPipeline carries a channel, so any
    // other owner, or none, leaves the data unchanged.
    const auto* pipeline = dynamic_cast<const HXScanPipeline*>(_owner);
    if (!_hx_calib || !pipeline)
        return;
    // The whole vector is corrected, starting at index 0, for data.size() points.
    const auto count = static_cast<quint16>(data.size());
    switch (static_cast<EHXScanChannels>(pipeline->getChannel())) {
    case EHXScanChannels::S11:
        _hx_calib->applyCalibrationS11(data, 0, count);
        break;
    case EHXScanChannels::S21:
        _hx_calib->applyCalibrationS21(data, 0, count);
        break;
    // A pipeline whose channel was never set still holds 0xFFFF and is left uncorrected.
    default:
        break;
    }
}

} // namespace ZData::HX::DS
