/*
 * Fills a trace from the host. The host copies up to the trace's point count of processed points,
 * then TraceGrid places them on the scan range's grid.
 */
#include "core/services/TQ/trm/fill/TQTracesFillStratS11.h"

#include "core/common/ZAssert.h"
#include "core/services/TQ/trm/ITQTracesHost.h"
#include "core/services/TQ/trm/TQTraceData.h"
#include "core/services/abstract/trm/TraceGrid.h"

namespace ZData::TQ::TrM::Fill {

TQTracesFillStratS11::TQTracesFillStratS11(ITQTracesHost* host) : _host(host) {}

void TQTracesFillStratS11::fill(TQTraceData* trace)
{
    Z_ASSERT((_host) != nullptr);
    if (_host == nullptr || trace == nullptr)
        return;
    const ZData::DS::ARangeSliced* scan_range = _host->getScanRange();
    Z_ASSERT((scan_range) != nullptr);
    if (scan_range == nullptr)
        return;
    // The count comes from the trace, which the formatter sized from the same range.
    const quint32 n = trace->getPoints();
    _host->copyScanData(n, trace->getData());
    ZData::Abstract::TraceGrid::placeOnGrid(*scan_range, n, trace->getData());
}

} // namespace ZData::TQ::TrM::Fill
