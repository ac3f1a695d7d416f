/*
 * A trace holder takes its points again from the host's shown curve on each fetch. fetchData
 * copies that curve and derives the count, start and stop from it. setStart and setStop only
 * recompute the span from those fetched edges.
 */
#include "core/services/kmo/trm/KMOTraceHolderData.h"

#include "core/common/ZAssert.h"
#include "core/services/kmo/trm/IKMOTracesHost.h"

namespace ZData::KMO::TrM {

namespace {
constexpr double HZ_PER_MHZ = 1000000.0;
} // namespace

KMOTraceHolderData::KMOTraceHolderData(ZCore::TFrequency start, ZCore::TFrequency stop, quint32 points,
                                       const IKMOTracesHost* host)
    : KMOTraceData(start, stop, points), _host(host)
{
}

KMOTraceHolderData::Points KMOTraceHolderData::fetchData()
{
    Z_ASSERT((_host) != nullptr);
    if (_host == nullptr)
        return {};
    const Points shown = _host->getShownData();
    // An empty curve returns here, so the previous points, count and edges stay.
    if (shown.isEmpty())
        return {};
    _points = shown;
    _count = quint32(_points.size());
    // The first and last points are taken as the edges: for example, a curve from 100 MHz to 200
    // MHz gives a start of 1e8 Hz and a stop of 2e8 Hz.
    _start = double(_points.first().freq) * HZ_PER_MHZ;
    _stop = double(_points.last().freq) * HZ_PER_MHZ;
    return _points;
}

void KMOTraceHolderData::setStart(ZCore::TFrequency start)
{
    (void)start;
    setSpan(_stop.hz() - _start.hz());
}

void KMOTraceHolderData::setStop(ZCore::TFrequency stop)
{
    (void)stop;
    setSpan(_stop.hz() - _start.hz());
}

} // namespace ZData::KMO::TrM
