/*
 * Creates a trace over the given range and point count, then forces its span to zero.
 */
#include "core/services/kmo/trm/KMOTraceData.h"

namespace ZData::KMO::TrM {

KMOTraceData::KMOTraceData(ZCore::TFrequency start, ZCore::TFrequency stop, quint32 points)
    : ATraceData(start, stop, points)
{
    ATraceData::setSpan(0.0);
}

} // namespace ZData::KMO::TrM
