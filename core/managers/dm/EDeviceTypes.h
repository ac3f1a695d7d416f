#pragma once

#include "core/common/EnumPrinter.h"

#include <cstdint>

namespace ZData {

// Device type codes: the low twelve bits of the device full type word.
enum class EDeviceTypes : uint16_t {
    TQ_ALPHA = 8,
    TQ_BETA = 9,
    KMO_G2_FINDER = 10,
    KMO_G2_FINDER_P = 11,
    KMO_TG_G2S = 12,
    GENSIG_S = 20,
    GENSIG_R = 21,
    RESP = 22,
    VNA_QF = 23,
    VNA_HX1 = 100,
    RADKIT_V1D = 102,
    RADKIT_V2D = 103,
    KMO_G3 = 104,
    VNA_HX1_M = 107,
    KMO_G3_MK2 = 108,
    KMO_TYPE_120 = 120,
    KMO_G3M = 124,
    KMO_TYPE_129 = 129,
    KMO_G3_LC = 131,
    KMO_G3E = 133,
    BEX_TYPE_140 = 140,
};

} // namespace ZData

// Type key and model name; a code without an entry gives "DEFAULT" and "Default" without a warning.
template <> QString EnumPrinter::toString<ZData::EDeviceTypes>(ZData::EDeviceTypes value);
template <> QString EnumPrinter::toDisplayName<ZData::EDeviceTypes>(ZData::EDeviceTypes value);
