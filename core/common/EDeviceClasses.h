#pragma once

#include "core/common/EnumPrinter.h"

#include <QtGlobal>

namespace ZData {

// Instrument class; each class has its own preset of services and its own profiles.
// EDeviceClasses(-1) stands for "no class" where a class is optional.
enum class EDeviceClasses : qint32 {
    DEFAULT = 0,
    VNA_TQ = 1,
    VNA_HX = 2,
    VNA_QF_TEST = 3,
    KMO = 4,
    BEX = 5,
    _COUNT
};

} // namespace ZData

namespace EnumPrinter {
template <> QString toString<ZData::EDeviceClasses>(ZData::EDeviceClasses value);
template <> QString toDisplayName<ZData::EDeviceClasses>(ZData::EDeviceClasses value);
} // namespace EnumPrinter
