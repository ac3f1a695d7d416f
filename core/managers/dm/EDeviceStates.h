#pragma once

#include "core/common/EnumPrinter.h"

#include <cstdint>

namespace ZData {

// What runs on the instrument: the top four bits of the device full type word are zero in the
// main application and non-zero in the boot loader.
enum class EDeviceStates : uint8_t {
    MAINAPP = 0,
    BOOTLOADER = 1,
    UNDEFINED = 255,
};

} // namespace ZData

// Translated text for the user.
template <> QString EnumPrinter::toString<ZData::EDeviceStates>(ZData::EDeviceStates value);
