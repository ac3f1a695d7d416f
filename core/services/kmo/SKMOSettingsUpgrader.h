/*
 * Declares the spectrum class's settings upgrader as a singleton: only TSingleton can construct
 * it, and loadResources builds its chain of transforms.
 */
#pragma once

#include "core/common/TSingleton.h"
#include "core/services/abstract/ASSettingsUpgrader.h"

namespace ZCore::KMO {

// Settings upgrader of the spectrum class.
class SKMOSettingsUpgrader : public ZCore::Abstract::ASSettingsUpgrader,
                             public ZCore::TSingleton<SKMOSettingsUpgrader> {
    Q_OBJECT
    friend class ZCore::TSingleton<SKMOSettingsUpgrader>;

public:
    QString tag() const override;
    void loadResources() override;

private:
    SKMOSettingsUpgrader();
};

} // namespace ZCore::KMO
