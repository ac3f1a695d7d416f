/*
 * Fill strategy that copies a range's current points straight into the trace's data and records
 * the range number. fetch only delegates to the trace's own fetchData, so a holder refreshes
 * itself while a plain trace returns a copy of its points.
 */
#include "core/services/kmo/trm/fill/KMOTracesFillStratS11.h"

#include "core/common/ZAssert.h"
#include "core/services/kmo/ds/KMORangeSliced.h"
#include "core/services/kmo/trm/IKMOTracesHost.h"

namespace ZData::KMO::TrM::Fill {

KMOTracesFillStratS11::KMOTracesFillStratS11(const IKMOTracesHost* host) : _host(host) {}

void KMOTracesFillStratS11::fill(KMOTraceData* trace, EKMORangeNo range_no)
{
    Z_ASSERT((_host) != nullptr);
    if (_host == nullptr || trace == nullptr)
        return;
    const DS::KMORangeSliced* scan_range = _host->getRange(range_no);
    Z_ASSERT((scan_range) != nullptr);
    // Without the range nothing changes: the trace keeps its old points and gets no range number.
    if (scan_range == nullptr)
        return;
    _host->copyScanData(range_no, trace->getData());
    trace->setRangeNo(range_no);
}

KMOTraceData::Points KMOTracesFillStratS11::fetch(KMOTraceData* trace)
{
    return trace != nullptr ? trace->fetchData() : KMOTraceData::Points();
}

} // namespace ZData::KMO::TrM::Fill
