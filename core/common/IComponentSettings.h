#pragma once

#include <QObject>

namespace ZCore {

class ZSettings;

// Settings of a component that lives inside another; the owner selects the group.
class IComponentSettings {
public:
    virtual ~IComponentSettings() = default;
    virtual void generateDefaultSettings(ZSettings* settings) { (void)settings; }
    virtual void saveSettings(ZSettings* settings) { (void)settings; }
    virtual void restoreSettings(ZSettings* settings) { (void)settings; }
};

} // namespace ZCore

Q_DECLARE_INTERFACE(ZCore::IComponentSettings, "ZCore::IComponentSettings")
