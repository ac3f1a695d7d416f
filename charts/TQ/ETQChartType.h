#pragma once

#include "core/common/EnumPrinter.h"

#include <QtGlobal>

namespace ZChart::TQ {

// What a reflectometer chart view draws from the sweep; the numbers are stored in profiles.
enum class ETQChartType : quint16 {
    SMITH = 0,
    POLAR = 1,
    PHASE = 2, // its record and settings group is "LIN_PHASE"
    LIN_MAG = 3,
    LOG_MAG = 4,
    SWR = 5,
    DTF = 6, // distance to fault
    LOSS = 7,
    IMP_ABS = 8,
    IMP_RE = 9,
    IMP_IM = 10,
    END = 11 // count of chart types
};

} // namespace ZChart::TQ

namespace EnumPrinter {
// Display text in the current language.
template <> QString toString<ZChart::TQ::ETQChartType>(ZChart::TQ::ETQChartType value);
} // namespace EnumPrinter
