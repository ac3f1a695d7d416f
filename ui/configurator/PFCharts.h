#pragma once

#include "core/common/IInitializable.h"
#include "core/common/TSingleton.h"

namespace UI::UIConfig {

// Creates the chart views of every device class. Holds only what the start-up needs of it.
class PFCharts : public ZCore::TSingleton<PFCharts>, public ZCore::IInitializable {
    friend class ZCore::TSingleton<PFCharts>;

public:
    QString tag() const override;
    bool init() override;

private:
    PFCharts() = default;
};

} // namespace UI::UIConfig
