#include "charts/HX/marks/SHXMarkSourceTrace.h"

#include "charts/HX/HXPresetServices.h"
#include "charts/HX/marks/ZHXMark.h"
#include "core/common/ZAssert.h"
#include "core/services/HX/trm/SHXTraces.h"

#include <algorithm>
#include <climits>

namespace ZChart::HX::MarkSource {

SHXMarkSourceTrace::SHXMarkSourceTrace(ZHXMark* target_mark) : AHXMarkSource(target_mark)
{
    ZData::HX::SHXTraces* hx_trace = PresetServices::traces();
    Z_ASSERT((hx_trace) != nullptr);
    ZData::HX::TrM::HXTracesStore* traces_store = hx_trace ? hx_trace->getTracesStore() : nullptr;
    Z_ASSERT((traces_store) != nullptr);
    const int trace_idx = _target_mark ? int(_target_mark->getSeriesIndex()) - 1 : -1;
    if (traces_store && trace_idx >= 0 && trace_idx < traces_store->getTracesCount())
        _trace_data = traces_store->getTrace(trace_idx);
    Z_ASSERT((_trace_data) != nullptr);
}

int SHXMarkSourceTrace::readableCount(quint16 channel) const
{
    if (!_trace_data || _trace_data->isChannelEmpty(channel))
        return 0;
    return std::min(pointCount(), int(_trace_data->getChannelData(channel).size()));
}

ZData::TScanPoint SHXMarkSourceTrace::scanPointAt(quint16 channel, int index) const
{
    const int count = readableCount(channel);
    if (count <= 0)
        return ZData::TScanPoint();
    return _trace_data->getChannelData(channel).at(std::clamp(index, 0, count - 1));
}

bool SHXMarkSourceTrace::hasPoint(quint16 channel, int index) const
{
    return index >= 0 && index < readableCount(channel);
}

double SHXMarkSourceTrace::rangeStart() const
{
    return _trace_data ? _trace_data->getStart().mhz() : 0.0;
}

double SHXMarkSourceTrace::rangeStop() const
{
    return _trace_data ? _trace_data->getStop().mhz() : 0.0;
}

double SHXMarkSourceTrace::rangeSpan() const
{
    return _trace_data ? _trace_data->getSpan().mhz() : 0.0;
}

int SHXMarkSourceTrace::pointCount() const
{
    return _trace_data ? int(std::min<quint32>(_trace_data->getPointsCount(), quint32(INT_MAX))) : 0;
}

} // namespace ZChart::HX::MarkSource
