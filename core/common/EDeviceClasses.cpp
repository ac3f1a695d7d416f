/*
 * Provides two texts for each instrument class: its enumerator name, and a readable label.
 */
#include "core/common/EDeviceClasses.h"

namespace EnumPrinter {

template <> QString toString<ZData::EDeviceClasses>(ZData::EDeviceClasses value)
{
    using E = ZData::EDeviceClasses;
    switch (value) {
    case E::DEFAULT:
        return QStringLiteral("DEFAULT");
    case E::VNA_TQ:
        return QStringLiteral("VNA_TQ");
    case E::VNA_HX:
        return QStringLiteral("VNA_HX");
    case E::VNA_QF_TEST:
        return QStringLiteral("VNA_QF_TEST");
    case E::KMO:
        return QStringLiteral("KMO");
    case E::BEX:
        return QStringLiteral("BEX");
    // _COUNT counts the classes and is not one itself. Like other unlisted values, such as -1 for
    // "no class", it goes to unknown, which logs and returns e.g. "-1".
    case E::_COUNT:
        break;
    }
    return unknown(value);
}

// Readable labels for user-facing text; an unlisted value still yields its decimal number through
// unknown.
template <> QString toDisplayName<ZData::EDeviceClasses>(ZData::EDeviceClasses value)
{
    using E = ZData::EDeviceClasses;
    switch (value) {
    case E::DEFAULT:
        return QStringLiteral("Default");
    case E::VNA_TQ:
        return QStringLiteral("Tovrek VNA TQ");
    case E::VNA_HX:
        return QStringLiteral("Tovrek VNA HX");
    case E::VNA_QF_TEST:
        return QStringLiteral("Tovrek VNA-QF [TEST]");
    case E::KMO:
        return QStringLiteral("Tovrek KMO");
    case E::BEX:
        return QStringLiteral("Tovrek BEX");
    case E::_COUNT:
        break;
    }
    return unknown(value);
}

} // namespace EnumPrinter
