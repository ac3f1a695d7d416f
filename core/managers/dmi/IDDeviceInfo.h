#pragma once

#include "core/common/EDeviceClasses.h"
#include "core/common/TVersion.h"
#include "core/managers/dm/EDeviceStates.h"

#include <QMetaType>
#include <QString>
#include <cstdint>

namespace ZData::DMI {

// An instrument found by the port scan, passed by value in signals.
struct IDDeviceInfo {
    static constexpr uint16_t NO_TYPE_CODE = 0xFFFF;

    // 1 when a run identified the instrument; set back to 0 for every remembered one at each scan.
    uint16_t seen = 0;
    QString port_name;
    QString device_id;
    ZCore::TVersion firmware_version{0, 0, 0};
    uint16_t type_code = NO_TYPE_CODE;
    EDeviceStates state = EDeviceStates::UNDEFINED;
    EDeviceClasses device_class = EDeviceClasses::DEFAULT;

    // Back to a fresh record, except for the seen mark.
    void clear();
    // State and type code from the device type word of a reply header.
    void setFullType(uint16_t word);
    QString toString() const;
};

} // namespace ZData::DMI

Q_DECLARE_METATYPE(ZData::DMI::IDDeviceInfo)
