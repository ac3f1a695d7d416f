/*
 * Prints a distance-to-fault domain's name and its axis unit, each looked up in its own table of
 * the chart vocabulary.
 */
#include "charts/TQ/ETQDTFDomain.h"

#include "charts/abstract/ChartVocabulary.h"

namespace EnumPrinter {

template <> QString toString<ZChart::TQ::ETQDTFDomain>(ZChart::TQ::ETQDTFDomain value)
{
    return ZChart::ChartVocabulary::print(&ZChart::ChartVocabulary::dtfDomainName, value);
}

template <> QString toUnits<ZChart::TQ::ETQDTFDomain>(ZChart::TQ::ETQDTFDomain value)
{
    return ZChart::ChartVocabulary::print(&ZChart::ChartVocabulary::dtfDomainUnits, value);
}

} // namespace EnumPrinter
