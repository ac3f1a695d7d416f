/*
 * Builds the correction pipeline for a set of ETQScanPP flags, using the services given at
 * construction or, when none were given, the builder's own ones.
 */
#include "core/services/TQ/ds/TQDataScanProcessor.h"

#include "core/services/TQ/ds/TQScanPipelineBuilder.h"

namespace ZData::TQ::DS {

TQDataScanProcessor::TQDataScanProcessor(const TTQStepServices& services) : _services(services) {}

TQScanPipeline* TQDataScanProcessor::buildPipeline(quint16 flags)
{
    return _services ? TQScanPipelineBuilder::build(flags, *_services) : TQScanPipelineBuilder::build(flags);
}

} // namespace ZData::TQ::DS
