#pragma once

#include "core/common/EnumPrinter.h"

#include <QtGlobal>

namespace ZChart::TQ {

// Unit of the X axis and of mark positions; numbered like ETQChartTargetLabels.
enum class ETQChartTargetUnits : quint16 { MEGAHERTZ = 0, NANOSECONDS = 1, METERS = 2 };

} // namespace ZChart::TQ

namespace EnumPrinter {
// Unit from the registry of translated texts.
template <> QString toString<ZChart::TQ::ETQChartTargetUnits>(ZChart::TQ::ETQChartTargetUnits value);
} // namespace EnumPrinter
