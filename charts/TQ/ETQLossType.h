#pragma once

#include "core/common/EnumPrinter.h"

#include <QtGlobal>

namespace ZChart::TQ {

// Scale of the reflectometer's loss chart: total, or per metre of the record's cable length.
enum class ETQLossType : quint16 { DB = 0, DB_PER_METER = 1 };

} // namespace ZChart::TQ

namespace EnumPrinter {
// Unit of the loss axis, from the registry of translated texts.
template <> QString toUnits<ZChart::TQ::ETQLossType>(ZChart::TQ::ETQLossType value);
} // namespace EnumPrinter
