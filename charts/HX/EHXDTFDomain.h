#pragma once

#include "core/common/EnumPrinter.h"

#include <QtGlobal>

namespace ZChart::HX {

// X axis of the distance-to-fault chart.
enum class EHXDTFDomain : quint16 { TIME = 0, DISTANCE = 1 };

} // namespace ZChart::HX

namespace EnumPrinter {
// Name of the domain in the current language.
template <> QString toString<ZChart::HX::EHXDTFDomain>(ZChart::HX::EHXDTFDomain value);
// Unit of the domain's axis, from the registry of translated texts.
template <> QString toUnits<ZChart::HX::EHXDTFDomain>(ZChart::HX::EHXDTFDomain value);
} // namespace EnumPrinter
