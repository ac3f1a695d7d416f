#pragma once

#include "charts/HX/EHXChartType.h"

#include <QString>

namespace ZChart::HX {

// printf-style tick label formats of a chart type's value axes. An empty format means the axis
// keeps the one it has (the Smith and polar charts draw no value axes of their own).
struct THXTickLabelFormats {
    QString x;
    QString y;

    // Both empty for END and values beyond it.
    static THXTickLabelFormats forChartType(EHXChartType type);
};

} // namespace ZChart::HX
