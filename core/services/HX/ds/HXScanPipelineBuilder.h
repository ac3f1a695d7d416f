#pragma once

#include "core/services/HX/ds/HXPSCalibration.h"
#include "core/services/HX/ds/HXPSElDelay.h"
#include "core/services/HX/ds/HXPSRefResist.h"
#include "core/services/HX/ds/HXScanPipeline.h"
#include "core/services/HX/ds/THXStepServices.h"
#include "core/services/abstract/ds/AScanPipelineBuilder.h"

namespace ZData::HX::DS {

// Builds a two-port pipeline from the correction flags (EHXScanPP bits).
class HXScanPipelineBuilder
    : public ZData::DS::AScanPipelineBuilder<HXScanPipeline, THXStepServices, HXPSCalibration, HXPSElDelay,
                                             HXPSRefResist> {
public:
    using AScanPipelineBuilder::AScanPipelineBuilder;
};

} // namespace ZData::HX::DS
