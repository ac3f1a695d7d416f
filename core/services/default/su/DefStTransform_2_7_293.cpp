/*
 * Upgrades settings from 2.7.293 to the latest layout. After the base transform succeeds, a
 * profile holding a scan group is refused as a module mismatch, and any other profile has the
 * context's app_module written under the general group.
 */
#include "core/services/default/su/DefStTransform_2_7_293.h"

#include "core/managers/stm/ESettingsGroups.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/abstract/su/StVersions.h"

namespace ZCore::Default::SU {

using namespace ZCore::Abstract::SU;

DefStTransform_2_7_293::DefStTransform_2_7_293() : AStTransform(StVersions::v2_7_293(), StVersions::latest())
{
}

quint16 DefStTransform_2_7_293::transform(ZSettings* settings)
{
    logStep("ZCore::Default::SU::DefStTransform_2_7_293::transform");
    // A failing base transform returns its own code, and nothing more is read or written.
    const quint16 code = AStTransform::transform(settings);
    if (code != SUCCESS)
        return code;

    // The scan group is looked for at the top level, not inside a group left open earlier.
    settings->endAllGroups();
    if (settings->contains(EnumPrinter::toString(ESettingsGroups::Scan)))
        return MODULE_MISMATCH;

    settings->beginGroup(EnumPrinter::toString(ESettingsGroups::General));
    settings->setValue(QStringLiteral("app_module"), context().app_module);
    settings->endGroup();
    return SUCCESS;
}

} // namespace ZCore::Default::SU
