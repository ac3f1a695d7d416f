/*
 * Resets and decodes the connected device's identity learnt at start-up and formats it as
 * multi-line text for the logs.
 */
#include "core/managers/TDeviceInfo.h"

#include "core/managers/dm/EDeviceTypes.h"

namespace ZData {

void TDeviceInfo::clear()
{
    firmware_version = ZCore::TVersion{0, 0, 0};
    type_info = TDeviceTypeInfo{};
    full_type = NO_FULL_TYPE;
    type_code = NO_FULL_TYPE;
    state = EDeviceStates::UNDEFINED;
}

void TDeviceInfo::setFullType(uint16_t word)
{
    full_type = word;
    // The top four bits pick the state and the low twelve the type code. For example, 0x1023 gives
    // BOOTLOADER with 0x023, and 0x0023 gives MAINAPP with 0x023.
    const EDeviceStates new_state = (word >> 12) != 0 ? EDeviceStates::BOOTLOADER : EDeviceStates::MAINAPP;
    // The flag stays set only when this word moves the state into BOOTLOADER from another state. A
    // repeated boot-loader word clears it.
    silent_update =
        silent_update && new_state == EDeviceStates::BOOTLOADER && state != EDeviceStates::BOOTLOADER;
    state = new_state;
    type_code = word & 0x0FFF;
}

QString TDeviceInfo::toString() const
{
    return describe(id, type_info.device_class, type_code, state, firmware_version);
}

QString TDeviceInfo::describe(const QString& id, EDeviceClasses device_class, uint16_t type_code,
                              EDeviceStates state, const ZCore::TVersion& firmware_version)
{
    // The type shows its display name and its hex code without leading zeros, e.g. " [ 0x23 ]".
    return QStringLiteral("\nID:      %1\nClass:   %2\nType:    %3\nState:   %4\nVersion: %5\n")
        .arg(id, EnumPrinter::toDisplayName(device_class),
             EnumPrinter::toDisplayName(EDeviceTypes(type_code)) + QStringLiteral(" [ 0x") +
                 QString::number(type_code, 16) + QStringLiteral(" ]"),
             EnumPrinter::toString(state), firmware_version.toString());
}

} // namespace ZData
