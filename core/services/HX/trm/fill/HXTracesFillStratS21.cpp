/*
 * A two-channel fill strategy: the trace gets a channel count of 2, and channels 1 and 2 are
 * copied from the running scan.
 */
#include "core/services/HX/trm/fill/HXTracesFillStratS21.h"

#include "core/services/HX/trm/HXTraceData.h"
#include "core/services/HX/trm/fill/HXTracesFill.h"

namespace ZData::HX::TrM::Fill {

HXTracesFillStratS21::HXTracesFillStratS21(IHXTracesHost* host) : _host(host) {}

void HXTracesFillStratS21::fill(HXTraceData* trace)
{
    if (trace == nullptr)
        return;
    trace->setChannelCount(2);
    fillChannels(_host, trace, {1, 2});
}

} // namespace ZData::HX::TrM::Fill
