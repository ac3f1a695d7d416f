#include "charts/KMO/EKMOChartTargetUnits.h"

#include "charts/abstract/ChartVocabulary.h"

namespace EnumPrinter {

template <> QString toString<ZChart::KMO::EKMOChartTargetUnits>(ZChart::KMO::EKMOChartTargetUnits value)
{
    // MEGAHERTZ is the vocabulary's first unit; the others are not spectrum units.
    if (value != ZChart::KMO::EKMOChartTargetUnits::MEGAHERTZ)
        return unknown(value);
    return ZChart::ChartVocabulary::print(&ZChart::ChartVocabulary::targetUnits, value);
}

} // namespace EnumPrinter
