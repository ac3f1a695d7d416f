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
    logStep("ZCore::TQ::STQSettingsUpgrader::loadResources");
    Transforms transforms;
    transforms.push_back(std::make_unique<SU::TQStTransform_2_6_208>());
    transforms.push_back(std::make_unique<SU::TQStTransform_2_7_293>());
    setTransforms(std::move(transforms));
    ASSettingsUpgrader::loadResources();
}

} // namespace ZCore::TQ
