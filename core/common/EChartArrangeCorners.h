#pragma once

#include "core/common/EnumPrinter.h"

#include <QtGlobal>

namespace ZCommon {

// Corner of the chart cluster that a chart view occupies.
enum class EChartArrangeCorners : qint32 {
    UL = 0, // upper left
    UR = 1, // upper right
    BL = 2, // bottom left
    BR = 3  // bottom right
};

} // namespace ZCommon

namespace EnumPrinter {
template <> QString toString<ZCommon::EChartArrangeCorners>(ZCommon::EChartArrangeCorners value);
} // namespace EnumPrinter
