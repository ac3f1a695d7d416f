#pragma once

#include "core/common/IInitializable.h"
#include "core/common/TSingleton.h"

namespace ZData {

// Owner of the connected instrument's identity and of its request and reply traffic. Holds only what the
// start-up needs of it.
class MDevice : public ZCore::TSingleton<MDevice>, public ZCore::IInitializable {
    friend class ZCore::TSingleton<MDevice>;

public:
    QString tag() const override;
    bool init() override;

private:
    MDevice() = default;
};

} // namespace ZData
