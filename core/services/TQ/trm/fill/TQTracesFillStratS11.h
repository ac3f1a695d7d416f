#pragma once

#include "core/services/TQ/trm/ITQTracesFillStrat.h"

namespace ZData::TQ::TrM {
class ITQTracesHost;
}

namespace ZData::TQ::TrM::Fill {

// Copies the processed S11 points of the sweep, at most the trace's point count, each on the
// frequency of its index in the range's grid.
class TQTracesFillStratS11 : public ITQTracesFillStrat {
public:
    explicit TQTracesFillStratS11(ITQTracesHost* host);
    void fill(TQTraceData* trace) override;

private:
    ITQTracesHost* _host;
};

} // namespace ZData::TQ::TrM::Fill
