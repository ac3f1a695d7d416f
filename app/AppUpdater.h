#pragma once

#include "core/common/IInitializable.h"
#include "core/common/TSingleton.h"

namespace ZApp::Updater {

// Checks for and installs new versions of the application. Holds only what the start-up needs of it.
class AppUpdater : public ZCore::TSingleton<AppUpdater>, public ZCore::IInitializable {
    friend class ZCore::TSingleton<AppUpdater>;

public:
    QString tag() const override;
    bool init() override;

private:
    AppUpdater() = default;
};

} // namespace ZApp::Updater
