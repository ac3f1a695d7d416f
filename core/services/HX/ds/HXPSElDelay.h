#pragma once

#include "core/services/abstract/ds/AElDelayStep.h"

namespace ZData::HX::DS {

struct THXStepServices;
class IHXDataScanState;

// Electrical delay of the two-port data scan's setting.
class HXPSElDelay : public ZData::DS::AElDelayStep {
public:
    // Reads the data scan service of the HX preset.
    HXPSElDelay();
    explicit HXPSElDelay(IHXDataScanState* hx_ds);
    explicit HXPSElDelay(const THXStepServices& services);
};

} // namespace ZData::HX::DS
