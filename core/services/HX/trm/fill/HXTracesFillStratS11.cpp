/*
 * A one-channel fill strategy: the trace's channel count becomes the chosen channel, and only that
 * channel is copied from the scan.
 */
#include "core/services/HX/trm/fill/HXTracesFillStratS11.h"

#include "core/services/HX/trm/HXTraceData.h"
#include "core/services/HX/trm/fill/HXTracesFill.h"

#include <algorithm>

namespace ZData::HX::TrM::Fill {

HXTracesFillStratS11::HXTracesFillStratS11(IHXTracesHost* host, quint16 channel)
    : _host(host), _channel(std::clamp<quint16>(channel, 1, 2))
{
}

void HXTracesFillStratS11::fill(HXTraceData* trace)
{
    if (trace == nullptr)
        return;
    // Channel 2 sets a count of 2 and leaves channel 1 unfilled.
    trace->setChannelCount(_channel);
    fillChannels(_host, trace, {_channel});
}

} // namespace ZData::HX::TrM::Fill
