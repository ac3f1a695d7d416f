/*
 * Prints a mark type's display text by looking it up in the chart vocabulary's mark type names.
 */
#include "charts/TQ/ETQMarkType.h"

#include "charts/abstract/ChartVocabulary.h"

namespace EnumPrinter {

template <> QString toString<ZChart::TQ::ETQMarkType>(ZChart::TQ::ETQMarkType value)
{
    return ZChart::ChartVocabulary::print(&ZChart::ChartVocabulary::markTypeName, value);
}

} // namespace EnumPrinter
