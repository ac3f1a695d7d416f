/*
 * Prints a chart type as translated display text, looking up its translation id by the type's
 * number.
 */
#include "charts/TQ/ETQChartType.h"

#include <iterator>

namespace EnumPrinter {

template <> QString toString<ZChart::TQ::ETQChartType>(ZChart::TQ::ETQChartType value)
{
    // Indexed by the chart type's number.
    static const char* const keys[] = {
        "wb_chart_type_smith",   "wb_chart_type_polar",  "wb_chart_type_phase", "wb_chart_type_lin_mag",
        "wb_chart_type_log_mag", "wb_chart_type_swr",    "wb_chart_type_dtf",   "wb_chart_type_loss",
        "wb_chart_type_imp_abs", "wb_chart_type_imp_re", "wb_chart_type_imp_im"};
    // Adding a chart type without adding its key here stops the build.
    static_assert(std::size(keys) == size_t(ZChart::TQ::ETQChartType::END));
    const auto index = size_t(value);
    // A value of END or above, e.g. 11, prints through unknown() instead of reading past the
    // table.
    return index < std::size(keys) ? qtTrId(keys[index]) : unknown(value);
}

} // namespace EnumPrinter
