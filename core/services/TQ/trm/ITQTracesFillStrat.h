#pragma once

namespace ZData::TQ::TrM {

class TQTraceData;

// How a trace is taken from the running scan.
class ITQTracesFillStrat {
public:
    virtual ~ITQTracesFillStrat() = default;
    virtual void fill(TQTraceData* trace) = 0;
};

} // namespace ZData::TQ::TrM
