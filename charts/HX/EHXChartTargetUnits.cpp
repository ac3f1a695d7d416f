/*
 * Prints an X axis unit by looking it up in the shared chart vocabulary's table of target units.
 */
#include "charts/HX/EHXChartTargetUnits.h"

#include "charts/abstract/ChartVocabulary.h"

namespace EnumPrinter {

template <> QString toString<ZChart::HX::EHXChartTargetUnits>(ZChart::HX::EHXChartTargetUnits value)
{
    return ZChart::ChartVocabulary::print(&ZChart::ChartVocabulary::targetUnits, value);
}

} // namespace EnumPrinter
