/*
 * Looks up the HX preset's calibration and data scan services through the shared preset registry
 * and casts them to the interfaces the correction steps use; the steps' default constructors call
 * these.
 */
#include "core/services/HX/ds/THXStepServices.h"

#include "core/services/HX/ds/IHXCalibrationCorrection.h"
#include "core/services/HX/ds/IHXDataScanState.h"
#include "core/services/abstract/ASCalibration.h"
#include "core/services/abstract/ASDataScan.h"
#include "core/services/abstract/ds/PresetServices.h"

namespace ZData::HX::DS {

IHXCalibrationCorrection* THXStepServices::presetCalibration()
{
    return ZData::DS::PresetServices::calibrationAs<IHXCalibrationCorrection>(EDeviceClasses::VNA_HX);
}

IHXDataScanState* THXStepServices::presetDataScan()
{
    return ZData::DS::PresetServices::dataScanAs<IHXDataScanState>(EDeviceClasses::VNA_HX);
}

} // namespace ZData::HX::DS
