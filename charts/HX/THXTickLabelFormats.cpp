/*
 * Gives each chart type its printf-style x and y tick label formats; every type with value axes
 * shares the three-decimal x format and differs only in y precision.
 */
#include "charts/HX/THXTickLabelFormats.h"

namespace ZChart::HX {

THXTickLabelFormats THXTickLabelFormats::forChartType(EHXChartType type)
{
    const QString x_format = QStringLiteral("%.3f");
    switch (type) {
    case EHXChartType::SMITH:
    case EHXChartType::POLAR:
        // Empty formats leave the axes of these circular charts as they are.
        return {};
    case EHXChartType::PHASE:
    case EHXChartType::UNWRAP_PHASE:
    case EHXChartType::DTF:
        // These types get an integer-style y format.
        return {x_format, QStringLiteral("%i")};
    case EHXChartType::LIN_MAG:
    case EHXChartType::LOG_MAG:
    case EHXChartType::SWR:
    case EHXChartType::LOSS:
    case EHXChartType::IMP_ABS:
    case EHXChartType::IMP_RE:
    case EHXChartType::IMP_IM:
        return {x_format, QStringLiteral("%.2f")};
    case EHXChartType::GROUP_DELAY:
        return {x_format, QStringLiteral("%.3f")};
    // END marks the end of the chart types, not a chart; it falls through to the empty result like
    // any unlisted value.
    case EHXChartType::END:
        break;
    }
    return {};
}

} // namespace ZChart::HX
