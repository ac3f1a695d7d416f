/*
 * Builds the spectrum class's settings upgrade chain, a single transform step, when resources
 * load; until then the upgrader holds no chain.
 */
#include "core/services/kmo/SKMOSettingsUpgrader.h"

#include "core/services/kmo/su/KMOStTransform_2_9_82.h"

namespace ZCore::KMO {

SKMOSettingsUpgrader::SKMOSettingsUpgrader()
{
    SKMOSettingsUpgrader::unloadResources();
}

QString SKMOSettingsUpgrader::tag() const
{
    return QStringLiteral("SKMOSettingsUpgrader");
}

void SKMOSettingsUpgrader::loadResources()
{
    loadChain<SU::KMOStTransform_2_9_82>("ZCore::KMO::SKMOSettingsUpgrader::loadResources");
}

} // namespace ZCore::KMO
