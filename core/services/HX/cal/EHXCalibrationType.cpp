/*
 * Prints each named calibration type as its qualified enumerator name. Any other byte, such as
 * OPEN|THROUGH (9), falls through to unknown, because only the BASIC and FULL combinations have
 * names.
 */
#include "core/services/HX/cal/EHXCalibrationType.h"

namespace EnumPrinter {

template <> QString toString<ZData::HX::CAL::EHXCalibrationType>(ZData::HX::CAL::EHXCalibrationType value)
{
    using namespace ZData::HX::CAL;
    switch (value) {
    case FACTORY:
        return QStringLiteral("EHXCalibrationType::FACTORY");
    case OPEN:
        return QStringLiteral("EHXCalibrationType::OPEN");
    case SHORT:
        return QStringLiteral("EHXCalibrationType::SHORT");
    case LOAD:
        return QStringLiteral("EHXCalibrationType::LOAD");
    case BASIC:
        return QStringLiteral("EHXCalibrationType::BASIC");
    case THROUGH:
        return QStringLiteral("EHXCalibrationType::THROUGH");
    case FULL:
        return QStringLiteral("EHXCalibrationType::FULL");
    }
    return unknown(value);
}

} // namespace EnumPrinter
