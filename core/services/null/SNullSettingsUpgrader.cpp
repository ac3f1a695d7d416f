/*
 * Null settings upgrader singleton: the constructor runs its own unloadResources, and
 * upgradeSettings reports success without touching the settings.
 */
#include "core/services/null/SNullSettingsUpgrader.h"

namespace ZCore::NullImpl {

SNullSettingsUpgrader::SNullSettingsUpgrader()
{
    SNullSettingsUpgrader::unloadResources();
}

QString SNullSettingsUpgrader::tag() const
{
    return QStringLiteral("SNullSettingsUpgrader");
}

bool SNullSettingsUpgrader::upgradeSettings(ZSettings*, const TVersion&, const Abstract::SU::TUpgradeContext&)
{
    // True for any profile, target version and context, with nothing written.
    return true;
}

} // namespace ZCore::NullImpl
