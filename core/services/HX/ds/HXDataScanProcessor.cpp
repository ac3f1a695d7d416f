/*
 * Creates the correction pipeline for one two-port channel: the shared processor asks
 * buildPipeline for a pipeline built from the correction flags, and this file fixes that
 * pipeline's channel.
 */
#include "core/services/HX/ds/HXDataScanProcessor.h"

#include "core/services/HX/ds/HXScanPipelineBuilder.h"

#include <algorithm>

namespace ZData::HX::DS {

namespace {

quint16 processorChannel(quint16 channel)
{
    return std::clamp<quint16>(channel, 1, 2);
}

} // namespace

HXDataScanProcessor::HXDataScanProcessor(quint16 channel) : _channel(processorChannel(channel)) {}

HXDataScanProcessor::HXDataScanProcessor(quint16 channel, const THXStepServices& services)
    : _channel(processorChannel(channel)), _services(services)
{
}

HXDataScanProcessor::~HXDataScanProcessor() = default;

HXScanPipeline* HXDataScanProcessor::buildPipeline(quint16 flags)
{
    // Without given services the builder's own overload is used, whose steps read the HX preset.
    HXScanPipeline* pipeline =
        _services ? HXScanPipelineBuilder::build(flags, *_services) : HXScanPipelineBuilder::build(flags);
    pipeline->setChannel(_channel);
    return pipeline;
}

} // namespace ZData::HX::DS
