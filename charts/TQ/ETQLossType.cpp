/*
 * Prints the loss axis unit of a loss scale by looking it up in the chart vocabulary.
 */
#include "charts/TQ/ETQLossType.h"

#include "charts/abstract/ChartVocabulary.h"

namespace EnumPrinter {

template <> QString toUnits<ZChart::TQ::ETQLossType>(ZChart::TQ::ETQLossType value)
{
    return ZChart::ChartVocabulary::print(&ZChart::ChartVocabulary::lossUnits, value);
}

} // namespace EnumPrinter
