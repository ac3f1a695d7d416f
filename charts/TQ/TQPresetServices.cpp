/*
 * Looks up the reflectometer preset on every call and casts its calibration, data scan and trace
 * services to the reflectometer types.
 */
#include "charts/TQ/TQPresetServices.h"

#include "core/configurator/AppConfigurator.h"
#include "core/services/TQ/STQDataScan.h"
#include "core/services/TQ/cal/STQCalibration.h"
#include "core/services/TQ/trm/STQTraces.h"

namespace ZChart::TQ::PresetServices {

namespace {

const ZCore::AppConfigPreset* preset()
{
    return ZCore::AppConfigurator::instance().presetFor(ZData::EDeviceClasses::VNA_TQ);
}

} // namespace

ZData::TQ::STQCalibration* calibration()
{
    // qobject_cast gives null when the preset holds a service of another type.
    return preset() ? qobject_cast<ZData::TQ::STQCalibration*>(preset()->cb()) : nullptr;
}

ZData::TQ::STQDataScan* dataScan()
{
    return preset() ? qobject_cast<ZData::TQ::STQDataScan*>(preset()->ds()) : nullptr;
}

ZData::TQ::STQTraces* traces()
{
    return preset() ? qobject_cast<ZData::TQ::STQTraces*>(preset()->tr()) : nullptr;
}

} // namespace ZChart::TQ::PresetServices
