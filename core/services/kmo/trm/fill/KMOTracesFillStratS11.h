#pragma once

#include "core/services/kmo/trm/IKMOTracesFillStrat.h"

namespace ZData::KMO::TrM {
class IKMOTracesHost;
}

namespace ZData::KMO::TrM::Fill {

// Copies the range's current points (MHz, level) into the trace and remembers the range.
class KMOTracesFillStratS11 : public IKMOTracesFillStrat {
public:
    explicit KMOTracesFillStratS11(const IKMOTracesHost* host);

    void fill(KMOTraceData* trace, EKMORangeNo range_no) override;
    KMOTraceData::Points fetch(KMOTraceData* trace) override;

private:
    const IKMOTracesHost* _host;
};

} // namespace ZData::KMO::TrM::Fill
