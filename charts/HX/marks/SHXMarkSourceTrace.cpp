/*
 * Reads mark points from one stored trace, chosen once at construction: series index n selects
 * trace n - 1 of the traces store. The trace is held through a QPointer. When it is null,
 * heldPoints reports 0 points, so reads give default points and hasPoint is false.
 */
#include "charts/HX/marks/SHXMarkSourceTrace.h"

#include "charts/HX/HXPresetServices.h"
#include "charts/HX/marks/ZHXMark.h"
#include "core/common/ZAssert.h"
#include "core/services/HX/trm/SHXTraces.h"

namespace ZChart::HX::MarkSource {

SHXMarkSourceTrace::SHXMarkSourceTrace(ZHXMark* target_mark) : TMarkSourceTrace(target_mark)
{
    ZData::HX::SHXTraces* hx_trace = PresetServices::traces();
    Z_ASSERT((hx_trace) != nullptr);
    ZData::HX::TrM::HXTracesStore* traces_store = hx_trace ? hx_trace->getTracesStore() : nullptr;
    Z_ASSERT((traces_store) != nullptr);
    // Series 0 gives -1 and no trace; series 3 reads trace 2 when the store holds at least 3
    // traces.
    const int trace_idx = _target_mark ? int(_target_mark->getSeriesIndex()) - 1 : -1;
    if (traces_store && trace_idx >= 0 && trace_idx < traces_store->getTracesCount())
        _trace_data = traces_store->getTrace(trace_idx);
    Z_ASSERT((_trace_data) != nullptr);
}

int SHXMarkSourceTrace::heldPoints(quint16 channel) const
{
    // A missing trace or an empty channel counts as 0 points.
    if (!_trace_data || _trace_data->isChannelEmpty(channel))
        return 0;
    return int(_trace_data->getChannelData(channel).size());
}

ZData::TScanPoint SHXMarkSourceTrace::scanPointAt(quint16 channel, int index) const
{
    // A negative result from readableIndex means the index cannot be read from that many points; a
    // default point is returned instead.
    const int readable = readableIndex(index, heldPoints(channel));
    return readable < 0 ? ZData::TScanPoint() : _trace_data->getChannelData(channel).at(readable);
}

bool SHXMarkSourceTrace::hasPoint(quint16 channel, int index) const
{
    return isReadable(index, heldPoints(channel));
}

} // namespace ZChart::HX::MarkSource
