/*
 * Prints an X axis unit by looking the value up in the chart vocabulary's target unit texts.
 */
#include "charts/TQ/ETQChartTargetUnits.h"

#include "charts/abstract/ChartVocabulary.h"

namespace EnumPrinter {

template <> QString toString<ZChart::TQ::ETQChartTargetUnits>(ZChart::TQ::ETQChartTargetUnits value)
{
    return ZChart::ChartVocabulary::print(&ZChart::ChartVocabulary::targetUnits, value);
}

} // namespace EnumPrinter
