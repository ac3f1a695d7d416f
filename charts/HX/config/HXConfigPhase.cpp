/*
 * Saves and restores the phase chart's grid step and reference level within its own group, through
 * the shared step-and-level helpers.
 */
#include "charts/HX/config/HXConfigPhase.h"

#include "charts/HX/config/HXConfigSettings.h"

namespace ZChart::HX::Config {

void HXConfigPhase::saveSettings(ZCore::ZSettings* settings)
{
    writeGroup(settings, name, [&] { writeStepLevel(settings, grid_step, ref_level); });
}

void HXConfigPhase::restoreSettings(ZCore::ZSettings* settings)
{
    readGroup(settings, name, [&] { readStepLevel(settings, grid_step, ref_level); });
}

} // namespace ZChart::HX::Config
