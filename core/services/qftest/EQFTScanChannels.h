#pragma once

#include "core/common/EnumPrinter.h"

#include <QtGlobal>

namespace ZData::QFT {

// The three raw waves the test instrument reports for every point, in reply order.
enum class EQFTScanChannels : quint16 { REFLECTED = 0, INCIDENT = 1, TRANSMITTED = 2, _COUNT };

} // namespace ZData::QFT

namespace EnumPrinter {
template <> QString toString<ZData::QFT::EQFTScanChannels>(ZData::QFT::EQFTScanChannels value);
} // namespace EnumPrinter
