#pragma once

#include "core/common/EnumPrinter.h"

#include <QtGlobal>

namespace ZData::HX::CAL {

// The standards a calibration holds, as bits of one byte. FACTORY (no bit): nothing measured by
// the user, the data is the instrument's factory calibration.
enum EHXCalibrationType : quint8 {
    FACTORY = 0,
    OPEN = 1,
    SHORT = 2,
    LOAD = 4,
    BASIC = 7, // open, short and load
    THROUGH = 8,
    FULL = 15, // all four
};

} // namespace ZData::HX::CAL

namespace EnumPrinter {
template <> QString toString<ZData::HX::CAL::EHXCalibrationType>(ZData::HX::CAL::EHXCalibrationType value);
} // namespace EnumPrinter
