/*
 * Looks up the services held by the application's preset for the two-port device class and casts
 * each one to its two-port type. qobject_cast gives null when the held service is of another type.
 */
#include "charts/HX/HXPresetServices.h"

#include "core/configurator/AppConfigurator.h"
#include "core/services/HX/SHXDataScan.h"
#include "core/services/HX/cal/SHXCalibration.h"
#include "core/services/HX/trm/SHXTraces.h"

namespace ZChart::HX::PresetServices {

namespace {

const ZCore::AppConfigPreset* preset()
{
    return ZCore::AppConfigurator::instance().presetFor(ZData::EDeviceClasses::VNA_HX);
}

} // namespace

ZData::HX::SHXCalibration* calibration()
{
    // The preset is looked up once for the null check and again to read the service.
    return preset() ? qobject_cast<ZData::HX::SHXCalibration*>(preset()->cb()) : nullptr;
}

ZData::HX::SHXDataScan* dataScan()
{
    return preset() ? qobject_cast<ZData::HX::SHXDataScan*>(preset()->ds()) : nullptr;
}

ZData::HX::SHXTraces* traces()
{
    return preset() ? qobject_cast<ZData::HX::SHXTraces*>(preset()->tr()) : nullptr;
}

} // namespace ZChart::HX::PresetServices
