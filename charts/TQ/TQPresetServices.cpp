#include "charts/TQ/TQPresetServices.h"

#include "core/configurator/AppConfigurator.h"
#include "core/services/TQ/STQDataScan.h"

namespace ZChart::TQ::PresetServices {

ZData::TQ::STQDataScan* dataScan()
{
    const ZCore::AppConfigPreset* preset =
        ZCore::AppConfigurator::instance().presetFor(ZData::EDeviceClasses::VNA_TQ);
    return preset ? qobject_cast<ZData::TQ::STQDataScan*>(preset->ds()) : nullptr;
}

} // namespace ZChart::TQ::PresetServices
