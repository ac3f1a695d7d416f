#pragma once

#include "core/services/abstract/APipeline.h"
#include "core/services/kmo/ds/KMOScanPoint.h"

namespace ZData::KMO::DS {

// Correction pipeline of the first spectrum range. While bypassed (a through calibration records)
// it copies its input unchanged.
class KMOScanPipeline : public ZData::APipeline<KMOScanPoint> {
public:
    void setBypass(bool bypass) { setSkipSteps(bypass); }
    bool isBypass() const { return isSkipSteps(); }
};

} // namespace ZData::KMO::DS
