#pragma once

#include <QtGlobal>

namespace ZData::HX::CAL {

// State of the two-port calibration that the data scan obeys: it refuses scan requests while
// Failed and starts scanning after a finished calibration only on Success.
enum class ECalibrationState : qint32 {
    Idle = 0,
    Success = 2,
    Failed = 3,
};

} // namespace ZData::HX::CAL
