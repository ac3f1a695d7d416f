/*
 * Builds the spectrum correction pipeline for a set of step flags.
 */
#include "core/services/kmo/ds/KMODataScanProcessor.h"

#include "core/services/kmo/ds/KMOScanPipelineBuilder.h"

namespace ZData::KMO::DS {

KMODataScanProcessor::KMODataScanProcessor(ZData::KMO::SKMOCalibration* kmo_calib) : _kmo_calib(kmo_calib) {}

KMOScanPipeline* KMODataScanProcessor::buildPipeline(quint16 flags)
{
    // An optional that was never set uses the builder's overload without a service.
    return _kmo_calib ? KMOScanPipelineBuilder::build(flags, *_kmo_calib)
                      : KMOScanPipelineBuilder::build(flags);
}

} // namespace ZData::KMO::DS
