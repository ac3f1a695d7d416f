#pragma once

#include "core/common/EnumPrinter.h"

#include <QMetaType>
#include <QtGlobal>

namespace ZData::KMO {

// Number of a spectrum scan range; equal to the grid position of the chart view that shows it.
enum class EKMORangeNo : quint8 {
    FIRST = 0,
    SECOND = 1,
    THIRD = 2,
    FOURTH = 3,
};

// Registers the type for queued signal arguments; repeated calls are harmless.
void registerRangeNoMetaType();

} // namespace ZData::KMO

Q_DECLARE_METATYPE(ZData::KMO::EKMORangeNo)

namespace EnumPrinter {
template <> QString toString<ZData::KMO::EKMORangeNo>(ZData::KMO::EKMORangeNo value);
} // namespace EnumPrinter
