/*
 * Sets up the two-port sweep range between 1 and 8800 MHz and sizes its slices from the reply
 * capacity for the scan channel.
 */
#include "core/services/HX/ds/HXRangeSliced.h"

#include "core/services/HX/ds/HXScanReplyCapacity.h"

namespace ZData::HX::DS {

HXRangeSliced::HXRangeSliced()
    : ARangeSliced(ZCore::TFrequency(MIN_LIMIT_MHZ, 1000000), ZCore::TFrequency(MAX_LIMIT_MHZ, 1000000))
{
}

QString HXRangeSliced::tag() const
{
    return QStringLiteral("HXRangeSliced");
}

void HXRangeSliced::setSlicePointsForChannel(EHXScanChannels channel)
{
    // BOTH gets half the single-channel count, because each point then carries both channels.
    setSliceCapacity(scanReplySliceCapacity(channel));
}

} // namespace ZData::HX::DS
