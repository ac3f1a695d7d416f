#pragma once

#include "core/common/IInitializable.h"
#include "core/common/TSingleton.h"

namespace UI::UIConfig {

// Maps the device classes to their chart arrangements. Holds only what the start-up needs of it.
class ChartsRepo : public ZCore::TSingleton<ChartsRepo>, public ZCore::IInitializable {
    friend class ZCore::TSingleton<ChartsRepo>;

public:
    QString tag() const override;
    bool init() override;

private:
    ChartsRepo() = default;
};

} // namespace UI::UIConfig
