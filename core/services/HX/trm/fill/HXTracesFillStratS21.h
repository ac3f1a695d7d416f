#pragma once

#include "core/services/HX/trm/IHXTracesFillStrat.h"

namespace ZData::HX::TrM {
class IHXTracesHost;
}

namespace ZData::HX::TrM::Fill {

// Copies both channels of the scan.
class HXTracesFillStratS21 : public IHXTracesFillStrat {
public:
    explicit HXTracesFillStratS21(IHXTracesHost* host);
    void fill(HXTraceData* trace) override;

private:
    IHXTracesHost* _host;
};

} // namespace ZData::HX::TrM::Fill
