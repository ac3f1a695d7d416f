#pragma once

#include "core/common/IInitializable.h"
#include "core/common/TSingleton.h"

namespace UI {

// Switches the UI preset (pages, shared controllers, chart views) with the device class. Holds only what the
// start-up needs of it.
class UIConfigurator : public ZCore::TSingleton<UIConfigurator>, public ZCore::IInitializable {
    friend class ZCore::TSingleton<UIConfigurator>;

public:
    QString tag() const override;
    bool init() override;

private:
    UIConfigurator() = default;
};

} // namespace UI
