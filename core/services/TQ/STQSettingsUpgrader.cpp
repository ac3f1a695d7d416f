/*
 * Sets up the reflectometer's settings upgrader. It starts unloaded, and loading it hands the base
 * a chain of two settings transforms in the order listed.
 */
#include "core/services/TQ/STQSettingsUpgrader.h"

#include "core/services/TQ/su/TQStTransform_2_6_208.h"
#include "core/services/TQ/su/TQStTransform_2_7_293.h"

namespace ZCore::TQ {

STQSettingsUpgrader::STQSettingsUpgrader()
{
    STQSettingsUpgrader::unloadResources();
}

QString STQSettingsUpgrader::tag() const
{
    return QStringLiteral("STQSettingsUpgrader");
}

void STQSettingsUpgrader::loadResources()
{
    // The transforms are listed in ascending order of the versions in their names.
    loadChain<SU::TQStTransform_2_6_208, SU::TQStTransform_2_7_293>(
        "ZCore::TQ::STQSettingsUpgrader::loadResources");
}

} // namespace ZCore::TQ
