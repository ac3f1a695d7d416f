#include "core/managers/dmi/IDDeviceInfo.h"

#include "core/managers/TDeviceInfo.h"

namespace ZData::DMI {

void IDDeviceInfo::clear()
{
    port_name.clear();
    device_id.clear();
    firmware_version = ZCore::TVersion{0, 0, 0};
    type_code = NO_TYPE_CODE;
    state = EDeviceStates::UNDEFINED;
    device_class = EDeviceClasses::DEFAULT;
}

void IDDeviceInfo::setFullType(uint16_t word)
{
    // Any bit above the low 12 means bootloader: 0x1005 gives BOOTLOADER and type code 0x005,
    // while 0x0005 gives MAINAPP with the same code.
    state = word > 0x0FFF ? EDeviceStates::BOOTLOADER : EDeviceStates::MAINAPP;
    type_code = word & 0x0FFF;
}

QString IDDeviceInfo::toString() const
{
    return TDeviceInfo::describe(device_id, device_class, type_code, state, firmware_version);
}

} // namespace ZData::DMI
