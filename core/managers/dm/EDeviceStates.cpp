/*
 * Gives the translated, user-facing name of what runs on the instrument; the text is looked up on
 * each call, so it follows the language in force.
 */
#include "core/managers/dm/EDeviceStates.h"

#include <QString>

template <> QString EnumPrinter::toString<ZData::EDeviceStates>(ZData::EDeviceStates value)
{
    switch (value) {
    case ZData::EDeviceStates::MAINAPP:
        //% "Main app"
        return qtTrId("wb_device_state_mainapp");
    case ZData::EDeviceStates::BOOTLOADER:
        //% "Bootloader"
        return qtTrId("wb_device_state_bootloader");
    case ZData::EDeviceStates::UNDEFINED:
        //% "Undefined"
        return qtTrId("wb_device_state_undef");
    }
    return EnumPrinter::unknown(value);
}
