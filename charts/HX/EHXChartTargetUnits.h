#pragma once

#include "core/common/EnumPrinter.h"

#include <QtGlobal>

namespace ZChart::HX {

// Unit of the X axis and of mark positions; chosen like EHXChartTargetLabels.
enum class EHXChartTargetUnits : quint16 { MEGAHERTZ = 0, NANOSECONDS = 1, METERS = 2 };

} // namespace ZChart::HX

namespace EnumPrinter {
// Unit from the registry of translated texts.
template <> QString toString<ZChart::HX::EHXChartTargetUnits>(ZChart::HX::EHXChartTargetUnits value);
} // namespace EnumPrinter
