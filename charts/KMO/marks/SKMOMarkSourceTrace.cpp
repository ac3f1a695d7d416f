/*
 * Binds a mark on series n to stored trace n - 1, looked up once at construction. The trace is
 * held by a QPointer, so a trace deleted later counts as holding zero points. Index checks go
 * through readableIndex and isReadable against the number of points held at the moment of the
 * call.
 */
#include "charts/KMO/marks/SKMOMarkSourceTrace.h"

#include "charts/KMO/KMOPresetServices.h"
#include "charts/KMO/ZKMOMark.h"
#include "core/common/ZAssert.h"
#include "core/services/kmo/SKMOTraces.h"
#include "core/services/kmo/trm/KMOTracesStore.h"

namespace ZChart::KMO::MarkSource {

SKMOMarkSourceTrace::SKMOMarkSourceTrace(ZKMOMark* target_mark) : TMarkSourceTrace(target_mark)
{
    ZData::KMO::SKMOTraces* kmo_traces = PresetServices::traces();
    Z_ASSERT((kmo_traces) != nullptr);
    ZData::KMO::TrM::KMOTracesStore* traces_store = kmo_traces ? kmo_traces->getTracesStore() : nullptr;
    Z_ASSERT((traces_store) != nullptr);
    // The index is checked against the store: a series without its trace reads as no data.
    const int trace_idx = _target_mark ? int(_target_mark->getSeriesIndex()) - 1 : -1;
    if (traces_store && trace_idx >= 0 && trace_idx < traces_store->getTracesCount())
        _trace_data = traces_store->getTrace(trace_idx);
    Z_ASSERT((_trace_data) != nullptr);
}

ZData::KMO::DS::KMOScanPoint SKMOMarkSourceTrace::pointAt(int index) const
{
    const int readable = readableIndex(index, heldPoints());
    // The trace's data is read only with a non-negative index from readableIndex; any other result
    // returns a default point.
    return readable < 0 ? ZData::KMO::DS::KMOScanPoint() : _trace_data->getData().at(readable);
}

bool SKMOMarkSourceTrace::hasPoint(int index) const
{
    return isReadable(index, heldPoints());
}

} // namespace ZChart::KMO::MarkSource
