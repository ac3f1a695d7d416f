#pragma once

#include "core/services/HX/cal/HXCalibData.h"
#include "core/services/abstract/ICalibFormatStrat.h"

namespace ZData::HX::CAL {

// A two-port calibration file format.
using IHXCalibFormatStrat = ZData::Abstract::ICalibFormatStrat<HXCalibData>;

} // namespace ZData::HX::CAL
