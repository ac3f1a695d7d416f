/*
 * Prints the loss chart's axis unit for its scale through the shared chart vocabulary.
 */
#include "charts/HX/EHXLossType.h"

#include "charts/abstract/ChartVocabulary.h"

namespace EnumPrinter {

template <> QString toUnits<ZChart::HX::EHXLossType>(ZChart::HX::EHXLossType value)
{
    return ZChart::ChartVocabulary::print(&ZChart::ChartVocabulary::lossUnits, value);
}

} // namespace EnumPrinter
