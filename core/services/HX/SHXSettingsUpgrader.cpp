/*
 * Singleton settings upgrader for the two-port class. Its chain lists the 2_6_208 transform before
 * the 2_7_293 one, and its constructor starts by unloading resources.
 */
#include "core/services/HX/SHXSettingsUpgrader.h"

#include "core/services/HX/su/HXStTransform_2_6_208.h"
#include "core/services/HX/su/HXStTransform_2_7_293.h"

namespace ZCore::HX {

SHXSettingsUpgrader::SHXSettingsUpgrader()
{
    SHXSettingsUpgrader::unloadResources();
}

QString SHXSettingsUpgrader::tag() const
{
    return QStringLiteral("SHXSettingsUpgrader");
}

void SHXSettingsUpgrader::loadResources()
{
    loadChain<SU::HXStTransform_2_6_208, SU::HXStTransform_2_7_293>(
        "ZCore::HX::SHXSettingsUpgrader::loadResources");
}

} // namespace ZCore::HX
