#pragma once

namespace ZData::HX::TrM {

class HXTraceData;

// How a trace is taken from the running scan.
class IHXTracesFillStrat {
public:
    virtual ~IHXTracesFillStrat() = default;
    virtual void fill(HXTraceData* trace) = 0;
};

} // namespace ZData::HX::TrM
