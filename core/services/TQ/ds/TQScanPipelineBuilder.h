#pragma once

#include "core/services/TQ/ds/TQPSCalibration.h"
#include "core/services/TQ/ds/TQPSElDelay.h"
#include "core/services/TQ/ds/TQPSRefResist.h"
#include "core/services/TQ/ds/TQScanPipeline.h"
#include "core/services/TQ/ds/TTQStepServices.h"
#include "core/services/abstract/ds/AScanPipelineBuilder.h"

namespace ZData::TQ::DS {

// Builds a reflectometer pipeline from the correction flags (ETQScanPP bits).
class TQScanPipelineBuilder
    : public ZData::DS::AScanPipelineBuilder<TQScanPipeline, TTQStepServices, TQPSCalibration, TQPSElDelay,
                                             TQPSRefResist> {
public:
    using AScanPipelineBuilder::AScanPipelineBuilder;
};

} // namespace ZData::TQ::DS
