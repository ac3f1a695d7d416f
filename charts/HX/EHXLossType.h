#pragma once

#include "core/common/EnumPrinter.h"

#include <QtGlobal>

namespace ZChart::HX {

// Scale of the loss chart.
enum class EHXLossType : quint16 { DB = 0, DB_PER_METER = 1 };

} // namespace ZChart::HX

namespace EnumPrinter {
// Unit of the loss axis, from the registry of translated texts.
template <> QString toUnits<ZChart::HX::EHXLossType>(ZChart::HX::EHXLossType value);
} // namespace EnumPrinter
