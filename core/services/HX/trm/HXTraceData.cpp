/*
 * Holds a stored two-port trace as two point vectors, S11 in slot 0 and S21 in slot 1, with a
 * channel count that decides which slots count as present. setChannelCount must come before data
 * is written, because it empties both slots.
 */
#include "core/services/HX/trm/HXTraceData.h"

#include "core/common/ZAssert.h"

#include <algorithm>

namespace ZData::HX::TrM {

HXTraceData::HXTraceData(ZCore::TFrequency start, ZCore::TFrequency stop, quint32 points)
    : ATraceData(start, stop, points)
{
}

void HXTraceData::setChannelCount(quint16 count)
{
    for (auto& channel : _channels)
        channel.clear();
    _channel_count = std::clamp<quint16>(count, 1, 2);
}

size_t HXTraceData::slot(quint16 channel)
{
    // Example: channels 0 and 1 both give slot 0, and channel 5 gives slot 1.
    return size_t(std::clamp<quint16>(channel, 1, 2) - 1);
}

QVector<ZData::TScanPoint>& HXTraceData::getChannelData(quint16 channel)
{
    // Only the upper bound is asserted, so channel 0 passes and reaches slot 0.
    Z_ASSERT(channel <= _channel_count);
    return _channels[slot(channel)];
}

const QVector<ZData::TScanPoint>& HXTraceData::getChannelData(quint16 channel) const
{
    Z_ASSERT(channel <= _channel_count);
    return _channels[slot(channel)];
}

bool HXTraceData::isChannelEmpty(quint16 channel) const
{
    // With a count of 1, channel 2 reads as empty whatever slot 1 holds.
    return _channel_count < channel || _channels[slot(channel)].isEmpty();
}

EHXScanChannels HXTraceData::getScanChannels() const
{
    // Any count other than 2, including the unset 0xFFFF, reports S11; with two channels an empty
    // S21 also gives S11, even when S11 is empty too.
    if (_channel_count != 2)
        return EHXScanChannels::S11;
    if (_channels[1].isEmpty())
        return EHXScanChannels::S11;
    return _channels[0].isEmpty() ? EHXScanChannels::S21 : EHXScanChannels::BOTH;
}

QString HXTraceData::channelText() const
{
    return EnumPrinter::toString(getScanChannels());
}

} // namespace ZData::HX::TrM
