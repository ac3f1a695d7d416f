/*
 * Prints each settings group by name, with one case per enumerator; a value with no case falls
 * past the switch to EnumPrinter::unknown.
 */
#include "core/managers/stm/ESettingsGroups.h"

template <> QString EnumPrinter::toString<ZCore::ESettingsGroups>(ZCore::ESettingsGroups value)
{
    using G = ZCore::ESettingsGroups;
    switch (value) {
    case G::General:
        return QStringLiteral("General");
    case G::Device:
        return QStringLiteral("Device");
    case G::Scan:
        return QStringLiteral("Scan");
    case G::Charts:
        return QStringLiteral("Charts");
    case G::Marks:
        return QStringLiteral("Marks");
    case G::Calibration:
        return QStringLiteral("Calibration");
    case G::Traces:
        return QStringLiteral("Traces");
    case G::Window:
        return QStringLiteral("Window");
    case G::Main:
        return QStringLiteral("Main");
    case G::Connection:
        return QStringLiteral("Connection");
    case G::Log:
        return QStringLiteral("Log");
    }
    // Reached only by a value cast from a number that has no enumerator, such as
    // ESettingsGroups(11).
    return EnumPrinter::unknown(value);
}
