/*
 * Prints a distance-to-fault domain's name and the unit of its axis. Each comes from its own table
 * in the shared chart vocabulary.
 */
#include "charts/HX/EHXDTFDomain.h"

#include "charts/abstract/ChartVocabulary.h"

namespace EnumPrinter {

template <> QString toString<ZChart::HX::EHXDTFDomain>(ZChart::HX::EHXDTFDomain value)
{
    return ZChart::ChartVocabulary::print(&ZChart::ChartVocabulary::dtfDomainName, value);
}

template <> QString toUnits<ZChart::HX::EHXDTFDomain>(ZChart::HX::EHXDTFDomain value)
{
    return ZChart::ChartVocabulary::print(&ZChart::ChartVocabulary::dtfDomainUnits, value);
}

} // namespace EnumPrinter
