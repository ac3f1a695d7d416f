/*
 * Stores the grid step and reference level inside the record's own settings group, using the
 * shared step-and-level helpers both to save and to restore.
 */
#include "charts/HX/config/HXConfigGridStep.h"

#include "charts/HX/config/HXConfigSettings.h"

namespace ZChart::HX::Config {

void HXConfigGridStep::saveSettings(ZCore::ZSettings* settings)
{
    writeGroup(settings, name, [&] { writeStepLevel(settings, grid_step, ref_level); });
}

void HXConfigGridStep::restoreSettings(ZCore::ZSettings* settings)
{
    readGroup(settings, name, [&] { readStepLevel(settings, grid_step, ref_level); });
}

} // namespace ZChart::HX::Config
