#pragma once

#include "core/common/EDeviceClasses.h"
#include "core/common/TVersion.h"

namespace ZData {

// What a device type needs: the class whose preset runs it and the oldest firmware that class accepts.
struct TDeviceTypeInfo {
    EDeviceClasses device_class = EDeviceClasses::DEFAULT;
    ZCore::TVersion min_firmware{0, 0, 0};
};

} // namespace ZData
