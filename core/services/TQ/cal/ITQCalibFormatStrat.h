#pragma once

#include "core/services/TQ/cal/TQCalibData.h"
#include "core/services/abstract/ICalibFormatStrat.h"

namespace ZData::TQ::CAL {

// A reflectometer calibration file format.
using ITQCalibFormatStrat = ZData::Abstract::ICalibFormatStrat<TQCalibData>;

} // namespace ZData::TQ::CAL
