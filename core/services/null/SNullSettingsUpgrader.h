#pragma once

#include "core/common/TSingleton.h"
#include "core/services/abstract/ASSettingsUpgrader.h"

namespace ZCore::NullImpl {

// Settings upgrader of the classes whose profiles need no upgrade: accepts every profile unchanged.
class SNullSettingsUpgrader : public ZCore::Abstract::ASSettingsUpgrader,
                              public ZCore::TSingleton<SNullSettingsUpgrader> {
    Q_OBJECT
    friend class ZCore::TSingleton<SNullSettingsUpgrader>;

public:
    QString tag() const override;
    bool upgradeSettings(ZSettings* settings, const TVersion& target,
                         const Abstract::SU::TUpgradeContext& context) override;

private:
    SNullSettingsUpgrader();
};

} // namespace ZCore::NullImpl
