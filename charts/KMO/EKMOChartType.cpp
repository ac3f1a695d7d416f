/*
 * Gives the translated text for SPECTRUM; any other number, END included, gives the unknown text.
 */
#include "charts/KMO/EKMOChartType.h"

namespace EnumPrinter {

template <> QString toString<ZChart::KMO::EKMOChartType>(ZChart::KMO::EKMOChartType value)
{
    if (value == ZChart::KMO::EKMOChartType::SPECTRUM)
        return qtTrId("wb_chart_type_kmo_spectrum");
    return unknown(value);
}

} // namespace EnumPrinter
