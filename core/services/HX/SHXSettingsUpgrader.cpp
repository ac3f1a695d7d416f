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
    logStep("ZCore::HX::SHXSettingsUpgrader::loadResources");
    Transforms transforms;
    transforms.push_back(std::make_unique<SU::HXStTransform_2_6_208>());
    transforms.push_back(std::make_unique<SU::HXStTransform_2_7_293>());
    setTransforms(std::move(transforms));
    ASSettingsUpgrader::loadResources();
}

} // namespace ZCore::HX
