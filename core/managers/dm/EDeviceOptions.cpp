/*
 * Names the option keys for logs as "EDeviceOptions::" followed by the enumerator.
 */
#include "core/managers/dm/EDeviceOptions.h"

#define Z_CASE(name)                                                                                         \
    case ZData::EDeviceOptions::name:                                                                        \
        return QStringLiteral("EDeviceOptions::" #name)

template <> QString EnumPrinter::toString<ZData::EDeviceOptions>(ZData::EDeviceOptions value)
{
    switch (value) {
        Z_CASE(BANDWIDTH);
        Z_CASE(MAX_SLICE_POINTS);
        Z_CASE(PRESETS_COUNT);
        Z_CASE(SCAN_RANGE);
        Z_CASE(RF_INPUT);
        Z_CASE(RF_OUTPUT);
        Z_CASE(RF_INPUT_PORTS);
    }
    // Reached for a value outside the seven listed, since the switch has no default, e.g.
    // EDeviceOptions(1000).
    return EnumPrinter::unknown(value);
}

#undef Z_CASE
