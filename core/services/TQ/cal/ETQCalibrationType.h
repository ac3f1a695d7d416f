#pragma once

#include "core/common/EnumPrinter.h"

#include <QtGlobal>

namespace ZData::TQ::CAL {

// The standards a reflectometer calibration holds, as bits of one byte. FACTORY (no bit): nothing
// measured by the user, the data is the instrument's factory calibration.
enum ETQCalibrationType : quint8 {
    FACTORY = 0,
    OPEN = 1,
    SHORT = 2,
    LOAD = 4,
    FULL = 7, // open, short and load
};

} // namespace ZData::TQ::CAL

namespace EnumPrinter {
template <> QString toString<ZData::TQ::CAL::ETQCalibrationType>(ZData::TQ::CAL::ETQCalibrationType value);
} // namespace EnumPrinter
