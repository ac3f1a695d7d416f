#include "core/services/HX/ds/THXStepServices.h"

#include "core/configurator/AppConfigurator.h"
#include "core/services/HX/ds/IHXCalibrationCorrection.h"
#include "core/services/HX/ds/IHXDataScanState.h"
#include "core/services/abstract/ASCalibration.h"
#include "core/services/abstract/ASDataScan.h"

namespace ZData::HX::DS {

IHXCalibrationCorrection* THXStepServices::presetCalibration()
{
    const ZCore::AppConfigPreset* preset =
        ZCore::AppConfigurator::instance().presetFor(EDeviceClasses::VNA_HX);
    return preset ? dynamic_cast<IHXCalibrationCorrection*>(preset->cb()) : nullptr;
}

IHXDataScanState* THXStepServices::presetDataScan()
{
    const ZCore::AppConfigPreset* preset =
        ZCore::AppConfigurator::instance().presetFor(EDeviceClasses::VNA_HX);
    return preset ? dynamic_cast<IHXDataScanState*>(preset->ds()) : nullptr;
}

} // namespace ZData::HX::DS
