#include "core/services/HX/ds/HXScanReplyCapacity.h"

#include "core/managers/dm/EDeviceTypes.h"

namespace ZData::HX {

namespace {

// A reply is two header floats and 8 bytes a point per channel. With no capacity yet the unsigned
// wrap gives a huge value, which the slicer's count byte then limits to 255 points.
constexpr quint32 singleChannelCapacity(quint32 reply_capacity)
{
    return (reply_capacity - 2u) >> 3;
}

quint32 g_reply_capacity = 0;
quint32 g_single_channel_capacity = singleChannelCapacity(0);
quint32 g_dual_channel_capacity = singleChannelCapacity(0) / 2u;

} // namespace

void updateScanReplyCapacity(quint16 device_type_code)
{
    switch (static_cast<EDeviceTypes>(device_type_code)) {
    case EDeviceTypes::VNA_QF:
        g_reply_capacity = 512;
        break;
    case EDeviceTypes::VNA_HX1:
    case EDeviceTypes::VNA_HX1_M:
        g_reply_capacity = 4079;
        break;
    default:
        break;
    }
    g_single_channel_capacity = singleChannelCapacity(g_reply_capacity);
    g_dual_channel_capacity = g_single_channel_capacity / 2u;
}

quint32 scanReplyCapacity()
{
    return g_reply_capacity;
}

quint16 scanReplySliceCapacity(EHXScanChannels channel)
{
    return static_cast<quint16>(channel == EHXScanChannels::BOTH ? g_dual_channel_capacity
                                                                 : g_single_channel_capacity);
}

void resetScanReplyCapacity()
{
    g_reply_capacity = 0;
    g_single_channel_capacity = singleChannelCapacity(0);
    g_dual_channel_capacity = g_single_channel_capacity / 2u;
}

} // namespace ZData::HX
