/*
 * Prints an X axis title by looking the value up in the chart vocabulary's target label texts.
 */
#include "charts/TQ/ETQChartTargetLabels.h"

#include "charts/abstract/ChartVocabulary.h"

namespace EnumPrinter {

template <> QString toString<ZChart::TQ::ETQChartTargetLabels>(ZChart::TQ::ETQChartTargetLabels value)
{
    return ZChart::ChartVocabulary::print(&ZChart::ChartVocabulary::targetLabel, value);
}

} // namespace EnumPrinter
