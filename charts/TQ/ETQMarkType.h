#pragma once

#include "core/common/EnumPrinter.h"

#include <QtGlobal>

namespace ZChart::TQ {

// What a reflectometer mark shows of the point under it (or which point it looks for); stored by the marks.
enum class ETQMarkType : quint16 {
    TRACE = 0, // follows the chart type
    RE_IM = 1,
    MAG = 2,
    LMAG = 3,
    SWR = 4,
    IMPED = 5,
    ADMIT = 6,
    LOSS = 7,
    DTF_POINT = 8,
    DTF_PEAK = 9, // placed by the data: the next DTF peak
    MIN_VALUE = 10,
    MAX_VALUE = 11
};

} // namespace ZChart::TQ

namespace EnumPrinter {
// Display text in the current language; two of them span two lines.
template <> QString toString<ZChart::TQ::ETQMarkType>(ZChart::TQ::ETQMarkType value);
} // namespace EnumPrinter
