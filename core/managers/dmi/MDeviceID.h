#pragma once

#include "core/common/IInitializable.h"
#include "core/common/TSingleton.h"

namespace ZData {

// Finds and identifies instruments on the serial ports. Holds only what the start-up needs of it.
class MDeviceID : public ZCore::TSingleton<MDeviceID>, public ZCore::IInitializable {
    friend class ZCore::TSingleton<MDeviceID>;

public:
    QString tag() const override;
    bool init() override;

private:
    MDeviceID() = default;
};

} // namespace ZData
