/*
 * Declares the reflectometer's settings-upgrader singleton. Its own parts are its log tag and the
 * transform chain it loads; the rest comes from the abstract upgrader base.
 */
#pragma once

#include "core/common/TSingleton.h"
#include "core/services/abstract/ASSettingsUpgrader.h"

namespace ZCore::TQ {

// Settings upgrader of the reflectometer class.
class STQSettingsUpgrader : public ZCore::Abstract::ASSettingsUpgrader,
                            public ZCore::TSingleton<STQSettingsUpgrader> {
    Q_OBJECT
    friend class ZCore::TSingleton<STQSettingsUpgrader>;

public:
    QString tag() const override;
    void loadResources() override;

private:
    STQSettingsUpgrader();
};

} // namespace ZCore::TQ
