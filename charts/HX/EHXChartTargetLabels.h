#pragma once

#include "core/common/EnumPrinter.h"

#include <QtGlobal>

namespace ZChart::HX {

// Title of the X axis and of the marks' position column: a DTF chart uses TIME or DISTANCE by its
// domain, every other chart type FREQUENCY.
enum class EHXChartTargetLabels : quint16 { FREQUENCY = 0, TIME = 1, DISTANCE = 2 };

} // namespace ZChart::HX

namespace EnumPrinter {
// Axis title from the registry of translated texts.
template <> QString toString<ZChart::HX::EHXChartTargetLabels>(ZChart::HX::EHXChartTargetLabels value);
} // namespace EnumPrinter
