/*
 * Registers the spectrum range number with Qt's meta-type system under its qualified name and
 * turns each of its values into a printable name.
 */
#include "core/services/kmo/ds/EKMORangeNo.h"

namespace ZData::KMO {

void registerRangeNoMetaType()
{
    qRegisterMetaType<EKMORangeNo>("ZData::KMO::EKMORangeNo");
}

} // namespace ZData::KMO

namespace EnumPrinter {

template <> QString toString<ZData::KMO::EKMORangeNo>(ZData::KMO::EKMORangeNo value)
{
    using E = ZData::KMO::EKMORangeNo;
    switch (value) {
    case E::FIRST:
        return QStringLiteral("EKMORangeNo::FIRST");
    case E::SECOND:
        return QStringLiteral("EKMORangeNo::SECOND");
    case E::THIRD:
        return QStringLiteral("EKMORangeNo::THIRD");
    case E::FOURTH:
        return QStringLiteral("EKMORangeNo::FOURTH");
    }
    // A value outside the four named ones reaches this line and is printed by unknown.
    return unknown(value);
}

} // namespace EnumPrinter
