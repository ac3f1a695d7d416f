#pragma once

#include "core/common/EnumPrinter.h"

#include <QtGlobal>

namespace ZChart::TQ {

// X axis of the reflectometer's distance-to-fault chart.
enum class ETQDTFDomain : quint16 { TIME = 0, DISTANCE = 1 };

} // namespace ZChart::TQ

namespace EnumPrinter {
// Name of the domain in the current language.
template <> QString toString<ZChart::TQ::ETQDTFDomain>(ZChart::TQ::ETQDTFDomain value);
// Unit of the domain's axis, from the registry of translated texts.
template <> QString toUnits<ZChart::TQ::ETQDTFDomain>(ZChart::TQ::ETQDTFDomain value);
} // namespace EnumPrinter
