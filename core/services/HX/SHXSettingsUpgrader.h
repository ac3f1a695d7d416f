/*
 * Declares the two-port settings upgrader as a singleton. The constructor is private and
 * TSingleton is a friend, so only the class itself and TSingleton can construct it.
 */
#pragma once

#include "core/common/TSingleton.h"
#include "core/services/abstract/ASSettingsUpgrader.h"

namespace ZCore::HX {

// Settings upgrader of the two-port class.
class SHXSettingsUpgrader : public ZCore::Abstract::ASSettingsUpgrader,
                            public ZCore::TSingleton<SHXSettingsUpgrader> {
    Q_OBJECT
    friend class ZCore::TSingleton<SHXSettingsUpgrader>;

public:
    QString tag() const override;
    void loadResources() override;

private:
    SHXSettingsUpgrader();
};

} // namespace ZCore::HX
