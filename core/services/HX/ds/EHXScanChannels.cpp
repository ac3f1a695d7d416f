/*
 * Gives each scan channel its display text for EnumPrinter; BOTH reads as the pair "S11, S21".
 */
#include "core/services/HX/ds/EHXScanChannels.h"

namespace EnumPrinter {

template <> QString toString<ZData::HX::EHXScanChannels>(ZData::HX::EHXScanChannels value)
{
    using E = ZData::HX::EHXScanChannels;
    switch (value) {
    case E::BOTH:
        return QStringLiteral("S11, S21");
    case E::S11:
        return QStringLiteral("S11");
    case E::S21:
        return QStringLiteral("S21");
    }
    // Reached only for a value outside the three enumerators.
    return unknown(value);
}

} // namespace EnumPrinter
