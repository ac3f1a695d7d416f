/*
 * Prints an X axis title by looking it up in the shared chart vocabulary's table of target labels.
 */
#include "charts/HX/EHXChartTargetLabels.h"

#include "charts/abstract/ChartVocabulary.h"

namespace EnumPrinter {

template <> QString toString<ZChart::HX::EHXChartTargetLabels>(ZChart::HX::EHXChartTargetLabels value)
{
    return ZChart::ChartVocabulary::print(&ZChart::ChartVocabulary::targetLabel, value);
}

} // namespace EnumPrinter
