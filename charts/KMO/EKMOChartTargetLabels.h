#pragma once

#include "core/common/EnumPrinter.h"

#include <QtGlobal>

namespace ZChart::KMO {

// Title of the X axis and of mark positions; a spectrum view always answers FREQUENCY.
enum class EKMOChartTargetLabels : quint16 { FREQUENCY = 0 };

} // namespace ZChart::KMO

namespace EnumPrinter {
// Title from the registry of translated texts.
template <> QString toString<ZChart::KMO::EKMOChartTargetLabels>(ZChart::KMO::EKMOChartTargetLabels value);
} // namespace EnumPrinter
