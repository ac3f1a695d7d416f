#pragma once

#include "core/common/EnumPrinter.h"

#include <QtGlobal>

namespace ZChart::HX {

// What a mark shows of the point under it (or which point it looks for).
enum class EHXMarkType : quint16 {
    TRACE = 0, // follows the chart type
    RE_IM = 1,
    MAG = 2,
    LMAG = 3,
    SWR = 4,
    IMPED = 5,
    ADMIT = 6,
    LOSS = 7,
    DTF_POINT = 8,
    DTF_PEAK = 9,
    MIN_VALUE = 10,
    MAX_VALUE = 11
};

} // namespace ZChart::HX

namespace EnumPrinter {
// Display text in the current language; two of them span two lines.
template <> QString toString<ZChart::HX::EHXMarkType>(ZChart::HX::EHXMarkType value);
} // namespace EnumPrinter
