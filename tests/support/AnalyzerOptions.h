#pragma once

#include "core/managers/MDevice.h"
#include "core/managers/dm/EDeviceOptions.h"
#include "core/services/kmo/SKMODeviceParams.h"

#include <QString>

namespace TqsTest {

// An option entry ("RFO=-20,-14,-10") read by the spectrum device parameters' parser, then announced as
// the device manager announces a parsed option.
inline void giveAnalyzerOption(const QString& entry, ZData::EDeviceOptions option)
{
    const int equals = entry.indexOf(QLatin1Char('='));
    ZData::KMO::SKMODeviceParams::instance().parseDeviceParam(
        entry.leftRef(equals), entry.midRef(equals + 1).split(QLatin1Char(',')));
    emit ZData::MDevice::instance().signalGotDeviceParam(option);
}

} // namespace TqsTest
