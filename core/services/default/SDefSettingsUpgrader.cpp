/*
 * Sets up the settings upgrader of the mode-less classes as a singleton. It hands the base class a
 * chain of two transforms, 2.6.208 to 2.7.293 and 2.7.293 to the latest layout, and then lets the
 * base class load the rest.
 */
#include "core/services/default/SDefSettingsUpgrader.h"

#include "core/services/default/su/DefStTransform_2_6_208.h"
#include "core/services/default/su/DefStTransform_2_7_293.h"

namespace ZCore::Default {

SDefSettingsUpgrader::SDefSettingsUpgrader()
{
    // Starts in the unloaded state; the qualified name binds the call statically, as the
    // constructor needs.
    SDefSettingsUpgrader::unloadResources();
}

QString SDefSettingsUpgrader::tag() const
{
    return QStringLiteral("SDefSettingsUpgrader");
}

void SDefSettingsUpgrader::loadResources()
{
    logStep("ZCore::Default::SDefSettingsUpgrader::loadResources");
    Transforms transforms;
    // Ordered oldest first: each transform starts at the version the one before it ends on.
    transforms.push_back(std::make_unique<SU::DefStTransform_2_6_208>());
    transforms.push_back(std::make_unique<SU::DefStTransform_2_7_293>());
    setTransforms(std::move(transforms));
    ASSettingsUpgrader::loadResources();
}

} // namespace ZCore::Default
