#pragma once

#include "core/services/HX/trm/IHXTracesFillStrat.h"

#include <QtGlobal>

namespace ZData::HX::TrM {
class IHXTracesHost;
}

namespace ZData::HX::TrM::Fill {

// Copies one channel of the scan: 1 = S11, 2 = S21 (an S21 trace keeps an empty S11 channel).
class HXTracesFillStratS11 : public IHXTracesFillStrat {
public:
    // The channel is clamped to 1 .. 2.
    HXTracesFillStratS11(IHXTracesHost* host, quint16 channel);
    void fill(HXTraceData* trace) override;

private:
    IHXTracesHost* _host;
    quint16 _channel;
};

} // namespace ZData::HX::TrM::Fill
