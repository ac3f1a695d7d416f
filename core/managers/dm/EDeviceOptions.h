#pragma once

#include "core/common/EnumPrinter.h"

#include <cstdint>

namespace ZData {

// Option keys of the options reply; each value is the 28-bit string hash of the key.
enum class EDeviceOptions : uint32_t {
    BANDWIDTH = 1143,        // "BW"
    MAX_SLICE_POINTS = 1347, // "PC"
    PRESETS_COUNT = 1362,    // "PR"
    SCAN_RANGE = 1410,       // "SR"
    RF_INPUT = 22185,        // "RFI"
    RF_OUTPUT = 22191,       // "RFO"
    RF_INPUT_PORTS = 22192,  // "RFP"
};

} // namespace ZData

template <> QString EnumPrinter::toString<ZData::EDeviceOptions>(ZData::EDeviceOptions value);
