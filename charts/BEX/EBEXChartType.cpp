/*
 * Maps each chart type to translated text by id: a chart title, and a label for the type's switch
 * on the charts page.
 */
#include "charts/BEX/EBEXChartType.h"

namespace EnumPrinter {

template <> QString toString<ZChart::BEX::EBEXChartType>(ZChart::BEX::EBEXChartType value)
{
    using E = ZChart::BEX::EBEXChartType;
    // END and any value outside the enum fall through to the printer's unknown fallback.
    switch (value) {
    case E::SPECTRUM:
        return qtTrId("wb_chart_type_bex_spectrum");
    case E::OSCILL:
        return qtTrId("wb_chart_type_bex_oscill");
    case E::ALTIMETER:
        return qtTrId("wb_chart_type_bex");
    case E::PRESSURE:
        return qtTrId("wb_chart_type_bex_pressure");
    case E::TEMPERATURE:
        return qtTrId("wb_chart_type_bex_temperature");
    case E::CALIB:
        return qtTrId("wb_chart_type_bex_calib");
    // END counts the types and is not itself a type, so it has no title.
    case E::END:
        break;
    }
    return unknown(value);
}

template <> QString toSwitchLabel<ZChart::BEX::EBEXChartType>(ZChart::BEX::EBEXChartType value)
{
    using E = ZChart::BEX::EBEXChartType;
    switch (value) {
    case E::SPECTRUM:
        return qtTrId("wb_chart_type_switch_bex_spectrum");
    case E::OSCILL:
        return qtTrId("wb_chart_type_switch_bex_oscill");
    case E::PRESSURE:
        return qtTrId("wb_chart_type_switch_bex_pressure");
    case E::TEMPERATURE:
        return qtTrId("wb_chart_type_switch_bex_temperature");
    // The page offers no switch for ALTIMETER or CALIB, so these go to the unknown fallback like
    // END.
    case E::ALTIMETER:
    case E::CALIB:
    case E::END:
        break;
    }
    return unknown(value);
}

} // namespace EnumPrinter
