#pragma once

#include "core/common/EDeviceClasses.h"
#include "core/configurator/AppConfigPreset.h"
#include "core/configurator/AppConfigurator.h"
#include "core/services/abstract/ASCalibration.h"
#include "core/services/abstract/ASDataScan.h"
#include "core/services/abstract/ASDeviceParams.h"

// The services a correction step of a mode finds in its class's preset when it is given none.
namespace ZData::DS::PresetServices {

// The preset's calibration service as T; null when the preset has none of the kind.
template <typename T> T* calibrationAs(EDeviceClasses device_class)
{
    const ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().presetFor(device_class);
    return preset ? dynamic_cast<T*>(preset->cb()) : nullptr;
}

// The preset's data scan service as T; null when the preset has none of the kind.
template <typename T> T* dataScanAs(EDeviceClasses device_class)
{
    const ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().presetFor(device_class);
    return preset ? dynamic_cast<T*>(preset->ds()) : nullptr;
}

// The preset's device parameters service as T; null when the preset has none of the kind.
template <typename T> T* deviceParamsAs(EDeviceClasses device_class)
{
    const ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().presetFor(device_class);
    return preset ? dynamic_cast<T*>(preset->dp()) : nullptr;
}

} // namespace ZData::DS::PresetServices
