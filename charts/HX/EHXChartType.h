#pragma once

#include "core/common/EnumPrinter.h"

#include <QtGlobal>

namespace ZChart::HX {

// What a two-port chart view draws from its channel's points.
enum class EHXChartType : quint16 {
    SMITH = 0,
    POLAR = 1,
    PHASE = 2,
    LIN_MAG = 3,
    LOG_MAG = 4,
    SWR = 5,
    DTF = 6, // distance to fault
    LOSS = 7,
    UNWRAP_PHASE = 8,
    GROUP_DELAY = 9,
    IMP_ABS = 10,
    IMP_RE = 11,
    IMP_IM = 12,
    END = 13 // count of chart types
};

} // namespace ZChart::HX

namespace EnumPrinter {
// Display text in the current language.
template <> QString toString<ZChart::HX::EHXChartType>(ZChart::HX::EHXChartType value);
} // namespace EnumPrinter
