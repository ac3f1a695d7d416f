#pragma once

#include "core/common/EnumPrinter.h"

#include <QtGlobal>

namespace ZChart::TQ {

// Title of the X axis: a DTF chart uses TIME or DISTANCE by its domain, every other chart type FREQUENCY.
enum class ETQChartTargetLabels : quint16 { FREQUENCY = 0, TIME = 1, DISTANCE = 2 };

} // namespace ZChart::TQ

namespace EnumPrinter {
// Axis title from the registry of translated texts.
template <> QString toString<ZChart::TQ::ETQChartTargetLabels>(ZChart::TQ::ETQChartTargetLabels value);
} // namespace EnumPrinter
