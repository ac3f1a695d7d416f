#pragma once

#include "core/services/kmo/ds/EKMORangeNo.h"
#include "core/services/kmo/trm/KMOTraceData.h"

namespace ZData::KMO::TrM {

// How a trace is taken from a scan range and how its points are read for writing.
class IKMOTracesFillStrat {
public:
    virtual ~IKMOTracesFillStrat() = default;
    virtual void fill(KMOTraceData* trace, EKMORangeNo range_no) = 0;
    virtual KMOTraceData::Points fetch(KMOTraceData* trace) = 0;
};

} // namespace ZData::KMO::TrM
