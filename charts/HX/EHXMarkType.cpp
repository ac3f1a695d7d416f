#include "charts/HX/EHXMarkType.h"

namespace EnumPrinter {

template <> QString toString<ZChart::HX::EHXMarkType>(ZChart::HX::EHXMarkType value)
{
    using E = ZChart::HX::EHXMarkType;
    switch (value) {
    case E::TRACE:
        return qtTrId("wb_mark_type_trace");
    case E::RE_IM:
        return qtTrId("wb_mark_type_re_im");
    case E::MAG:
        return qtTrId("wb_mark_type_mag");
    case E::LMAG:
        return qtTrId("wb_mark_type_lmag");
    case E::SWR:
        return qtTrId("wb_mark_type_swr");
    case E::IMPED:
        return qtTrId("wb_mark_type_imped");
    case E::ADMIT:
        return qtTrId("wb_mark_type_admit");
    case E::LOSS:
        return qtTrId("wb_mark_type_loss");
    case E::DTF_POINT:
        return qtTrId("wb_mark_type_dtf_point");
    case E::DTF_PEAK:
        return qtTrId("wb_mark_type_dtf_peak");
    case E::MIN_VALUE:
        return qtTrId("wb_mark_type_min_value");
    case E::MAX_VALUE:
        return qtTrId("wb_mark_type_max_value");
    }
    return unknown(value);
}

} // namespace EnumPrinter
