/*
 * Prints each calibration type by its qualified name for the log. A byte that is no enumerator,
 * such as 3 or any other mix of bits, falls through to the generic unknown text.
 */
#include "core/services/TQ/cal/ETQCalibrationType.h"

namespace EnumPrinter {

template <> QString toString<ZData::TQ::CAL::ETQCalibrationType>(ZData::TQ::CAL::ETQCalibrationType value)
{
    using namespace ZData::TQ::CAL;
    switch (value) {
    case FACTORY:
        return QStringLiteral("ETQCalibrationType::FACTORY");
    case OPEN:
        return QStringLiteral("ETQCalibrationType::OPEN");
    case SHORT:
        return QStringLiteral("ETQCalibrationType::SHORT");
    case LOAD:
        return QStringLiteral("ETQCalibrationType::LOAD");
    case FULL:
        return QStringLiteral("ETQCalibrationType::FULL");
    }
    return unknown(value);
}

} // namespace EnumPrinter
