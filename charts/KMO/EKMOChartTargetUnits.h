#pragma once

#include "core/common/EnumPrinter.h"

#include <QtGlobal>

namespace ZChart::KMO {

// Unit of the X axis and of mark positions; a spectrum view always answers MEGAHERTZ.
enum class EKMOChartTargetUnits : quint16 { MEGAHERTZ = 0 };

} // namespace ZChart::KMO

namespace EnumPrinter {
// Unit from the registry of translated texts.
template <> QString toString<ZChart::KMO::EKMOChartTargetUnits>(ZChart::KMO::EKMOChartTargetUnits value);
} // namespace EnumPrinter
