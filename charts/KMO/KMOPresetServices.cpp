/*
 * Finds the spectrum device class's preset in the application configurator and casts its
 * calibration, data scan and traces services to the spectrum types. Each accessor repeats the
 * lookup on every call rather than caching a pointer.
 */
#include "charts/KMO/KMOPresetServices.h"

#include "core/configurator/AppConfigurator.h"
#include "core/services/kmo/SKMOCalibration.h"
#include "core/services/kmo/SKMODataScan.h"
#include "core/services/kmo/SKMOTraces.h"

namespace ZChart::KMO::PresetServices {

namespace {

const ZCore::AppConfigPreset* kmoPreset()
{
    return ZCore::AppConfigurator::instance().presetFor(ZData::EDeviceClasses::KMO);
}

} // namespace

ZData::KMO::SKMOCalibration* calibration()
{
    const ZCore::AppConfigPreset* preset = kmoPreset();
    // qobject_cast returns null both for a null service and for a service of another type.
    return preset ? qobject_cast<ZData::KMO::SKMOCalibration*>(preset->cb()) : nullptr;
}

ZData::KMO::SKMODataScan* dataScan()
{
    const ZCore::AppConfigPreset* preset = kmoPreset();
    return preset ? qobject_cast<ZData::KMO::SKMODataScan*>(preset->ds()) : nullptr;
}

ZData::KMO::SKMOTraces* traces()
{
    const ZCore::AppConfigPreset* preset = kmoPreset();
    return preset ? qobject_cast<ZData::KMO::SKMOTraces*>(preset->tr()) : nullptr;
}

} // namespace ZChart::KMO::PresetServices
