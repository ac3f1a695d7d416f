#include "charts/KMO/EKMOChartTargetLabels.h"

#include "charts/abstract/ChartVocabulary.h"

namespace EnumPrinter {

template <> QString toString<ZChart::KMO::EKMOChartTargetLabels>(ZChart::KMO::EKMOChartTargetLabels value)
{
    // FREQUENCY is the vocabulary's first title; the others are not spectrum titles.
    if (value != ZChart::KMO::EKMOChartTargetLabels::FREQUENCY)
        return unknown(value);
    return ZChart::ChartVocabulary::print(&ZChart::ChartVocabulary::targetLabel, value);
}

} // namespace EnumPrinter
