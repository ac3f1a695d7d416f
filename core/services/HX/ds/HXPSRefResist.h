#pragma once

#include "core/services/abstract/ds/ARefResistStep.h"

namespace ZData::HX::DS {

struct THXStepServices;
class IHXDataScanState;

// Renormalises the values from 50 ohms to the two-port data scan's reference resistance.
class HXPSRefResist : public ZData::DS::ARefResistStep {
public:
    // Reads the data scan service of the HX preset.
    HXPSRefResist();
    explicit HXPSRefResist(IHXDataScanState* hx_ds);
    explicit HXPSRefResist(const THXStepServices& services);
};

} // namespace ZData::HX::DS
