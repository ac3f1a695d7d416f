#pragma once

#include "core/common/TSingleton.h"
#include "core/services/abstract/ASSettingsUpgrader.h"

namespace ZCore::Default {

// Settings upgrader of the mode-less classes (DEFAULT and BEX).
class SDefSettingsUpgrader : public ZCore::Abstract::ASSettingsUpgrader,
                             public ZCore::TSingleton<SDefSettingsUpgrader> {
    Q_OBJECT
    friend class ZCore::TSingleton<SDefSettingsUpgrader>;

public:
    QString tag() const override;
    void loadResources() override;

private:
    SDefSettingsUpgrader();
};

} // namespace ZCore::Default
