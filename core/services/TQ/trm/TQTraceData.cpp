/*
 * Passes a trace's start, stop and point count to the base trace.
 */
#include "core/services/TQ/trm/TQTraceData.h"

namespace ZData::TQ::TrM {

TQTraceData::TQTraceData(ZCore::TFrequency start, ZCore::TFrequency stop, quint32 points)
    : ATraceData(start, stop, points)
{
}

} // namespace ZData::TQ::TrM
