/*
 * Maps each chart type to its display name through Qt's id-based translation lookup. The switch
 * covers every named type, and any value it does not name falls through to the generic unknown
 * text.
 */
#include "charts/HX/EHXChartType.h"

namespace EnumPrinter {

template <> QString toString<ZChart::HX::EHXChartType>(ZChart::HX::EHXChartType value)
{
    using E = ZChart::HX::EHXChartType;
    switch (value) {
    case E::SMITH:
        return qtTrId("wb_chart_type_smith");
    case E::POLAR:
        return qtTrId("wb_chart_type_polar");
    case E::PHASE:
        return qtTrId("wb_chart_type_phase");
    case E::LIN_MAG:
        return qtTrId("wb_chart_type_lin_mag");
    case E::LOG_MAG:
        return qtTrId("wb_chart_type_log_mag");
    case E::SWR:
        return qtTrId("wb_chart_type_swr");
    case E::DTF:
        return qtTrId("wb_chart_type_dtf");
    case E::LOSS:
        return qtTrId("wb_chart_type_loss");
    case E::UNWRAP_PHASE:
        return qtTrId("wb_chart_type_unwrap_phase");
    case E::GROUP_DELAY:
        return qtTrId("wb_chart_type_group_delay");
    case E::IMP_ABS:
        return qtTrId("wb_chart_type_imp_abs");
    case E::IMP_RE:
        return qtTrId("wb_chart_type_imp_re");
    case E::IMP_IM:
        return qtTrId("wb_chart_type_imp_im");
    // END is the count of types and has no name of its own. It breaks out to the same fallback as
    // any value past it.
    case E::END:
        break;
    }
    return unknown(value);
}

} // namespace EnumPrinter
