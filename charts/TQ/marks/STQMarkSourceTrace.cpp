/*
 * Reads a mark's points from the stored trace of its series, found once at construction through
 * the traces service's store. The trace is held by QPointer, so a trace deleted later reads as
 * zero held points, and no index is then readable.
 */
#include "charts/TQ/marks/STQMarkSourceTrace.h"

#include "charts/TQ/TQPresetServices.h"
#include "charts/TQ/marks/ZTQMark.h"
#include "core/common/ZAssert.h"
#include "core/services/TQ/trm/STQTraces.h"

namespace ZChart::TQ {

STQMarkSourceTrace::STQMarkSourceTrace(ZTQMark* target_mark) : TMarkSourceTrace(target_mark)
{
    ZData::TQ::STQTraces* tq_trace = PresetServices::traces();
    Z_ASSERT((tq_trace) != nullptr);
    ZData::TQ::TrM::TQTracesStore* traces_store = tq_trace ? tq_trace->getTracesStore() : nullptr;
    Z_ASSERT((traces_store) != nullptr);
    // The index is checked against the store: a series without its trace reads as no data.
    const int trace_idx = _target_mark ? int(_target_mark->getSeriesIndex()) - 1 : -1;
    // Series 3 gives trace index 2. Series 0 gives -1, which this check rejects, so the pointer
    // stays null.
    if (traces_store && trace_idx >= 0 && trace_idx < traces_store->getTracesCount())
        _trace_data = traces_store->getTrace(trace_idx);
    Z_ASSERT((_trace_data) != nullptr);
}

ZData::TScanPoint STQMarkSourceTrace::scanPointAt(int index) const
{
    // A negative readable index yields an empty point instead of reading the trace data.
    const int readable = readableIndex(index, heldPoints());
    return readable < 0 ? ZData::TScanPoint() : _trace_data->getData().at(readable);
}

bool STQMarkSourceTrace::hasPoint(int index) const
{
    return isReadable(index, heldPoints());
}

} // namespace ZChart::TQ
