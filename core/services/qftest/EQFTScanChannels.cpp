/*
 * Gives the display names of the three scan channels for EnumPrinter.
 */
#include "core/services/qftest/EQFTScanChannels.h"

namespace EnumPrinter {

template <> QString toString<ZData::QFT::EQFTScanChannels>(ZData::QFT::EQFTScanChannels value)
{
    using E = ZData::QFT::EQFTScanChannels;
    switch (value) {
    case E::REFLECTED:
        return QStringLiteral("Reflected");
    case E::INCIDENT:
        return QStringLiteral("Incident");
    case E::TRANSMITTED:
        return QStringLiteral("Transmitted");
    // _COUNT only marks the channel count, so it falls through to unknown like any value outside
    // the enum.
    case E::_COUNT:
        break;
    }
    return unknown(value);
}

} // namespace EnumPrinter
