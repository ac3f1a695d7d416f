#pragma once

#include "core/managers/MDevice.h"
#include "core/managers/MSettings.h"
#include "core/managers/dm/EDeviceStates.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/abstract/ASweepDataScan.h"

#include <QStringList>

namespace TqsTest {

// The "Scan" keys of the vector modes' defaults, in the order they are written.
inline QStringList scanDefaultKeys()
{
    return {"start_hz",
            "end_hz",
            "points_amount",
            "el_delay_value",
            "el_delay_enabled",
            "cw_mode_value_hz",
            "time_avg_window_size_NOTE",
            "time_avg_window_size",
            "time_avg_enabled",
            "ref_resist_value",
            "ref_resist_enabled"};
}

// Runs the scan's generateDefaultSettings on a profile that holds only its version, with the device record
// in state (back in the main application afterwards). Returns the "Scan" group written, its keys in order in
// keys (none when no group).
inline YAML::Node generateScanDefaults(ZData::Abstract::ASweepDataScan& scan, int state, QStringList& keys)
{
    ZCore::ZSettings* settings = ZCore::MSettings::instance().settings();
    settings->parseRaw(QStringLiteral("General:\n  app_ver: \"2.11.10\"\n"));
    ZData::MDevice& device = ZData::MDevice::instance();
    ZData::TDeviceInfo info = device.deviceInfo();
    info.state = ZData::EDeviceStates(state);
    device.setDeviceInfo(info);
    scan.generateDefaultSettings();
    info.state = ZData::EDeviceStates::MAINAPP;
    device.setDeviceInfo(info);

    settings->endAllGroups();
    const YAML::Node group = settings->value("Scan");
    keys.clear();
    if (group.IsMap())
        for (const auto& entry : group)
            keys << QString::fromStdString(entry.first.Scalar());
    return group;
}

} // namespace TqsTest
