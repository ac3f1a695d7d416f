#pragma once

namespace ZCore {

// Components that work on the live settings store of the settings manager.
class ISettingsRestorable {
public:
    virtual ~ISettingsRestorable() = default;
    virtual void generateDefaultSettings() = 0;
    virtual void saveSettings() = 0;
    virtual void restoreSettings() = 0;
};

} // namespace ZCore
