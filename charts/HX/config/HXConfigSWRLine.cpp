/*
 * Adds grid step and reference level to the SWR limit keys. The base's keys are saved and restored
 * first, then these go into the same group.
 */
#include "charts/HX/config/HXConfigSWRLine.h"

#include "charts/HX/config/HXConfigSettings.h"

namespace ZChart::HX::Config {

void HXConfigSWRLine::saveSettings(ZCore::ZSettings* settings)
{
    HXConfigSWR::saveSettings(settings);
    writeGroup(settings, name, [&] { writeStepLevel(settings, grid_step, ref_level); });
}

void HXConfigSWRLine::restoreSettings(ZCore::ZSettings* settings)
{
    HXConfigSWR::restoreSettings(settings);
    readGroup(settings, name, [&] { readStepLevel(settings, grid_step, ref_level); });
}

} // namespace ZChart::HX::Config
