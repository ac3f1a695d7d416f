#pragma once

#include "core/common/TVersion.h"
#include "core/managers/TDeviceTypeInfo.h"
#include "core/managers/dm/EDeviceStates.h"

#include <QString>
#include <cstdint>

namespace ZData {

// The connected device as the start-up learnt it.
struct TDeviceInfo {
    static constexpr uint16_t NO_FULL_TYPE = 0xFFFF;

    QString id;
    ZCore::TVersion firmware_version{0, 0, 0};
    TDeviceTypeInfo type_info;
    uint16_t full_type = NO_FULL_TYPE;
    uint16_t type_code = NO_FULL_TYPE;
    EDeviceStates state = EDeviceStates::UNDEFINED;
    // Set by the device page before it reboots the device into its boot loader for an update.
    bool silent_update = false;

    // Forgets what the next start-up learns again; the id and the silent-update flag stay.
    void clear();
    // Stores the full type word with the state and type code it holds. The silent-update flag survives
    // only the step from another state into the boot loader.
    void setFullType(uint16_t word);
    QString toString() const;

    // The multi-line description of a device that the device manager and the identification log.
    static QString describe(const QString& id, EDeviceClasses device_class, uint16_t type_code,
                            EDeviceStates state, const ZCore::TVersion& firmware_version);
};

} // namespace ZData
