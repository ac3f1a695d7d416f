/*
 * Prints a mark type's display name through the shared chart vocabulary's table of mark types.
 */
#include "charts/HX/EHXMarkType.h"

#include "charts/abstract/ChartVocabulary.h"

namespace EnumPrinter {

template <> QString toString<ZChart::HX::EHXMarkType>(ZChart::HX::EHXMarkType value)
{
    return ZChart::ChartVocabulary::print(&ZChart::ChartVocabulary::markTypeName, value);
}

} // namespace EnumPrinter
