#include "core/services/HX/ds/HXDataScanProcessor.h"

#include "core/common/ZAssert.h"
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

void HXDataScanProcessor::rebuild(quint16 flags)
{
    const bool skip_steps = _scan_pipeline && _scan_pipeline->isSkipSteps();
    _scan_pipeline.reset();
    _scan_pipeline.reset(_services ? HXScanPipelineBuilder::build(flags, *_services)
                                   : HXScanPipelineBuilder::build(flags));
    _scan_pipeline->setChannel(_channel);
    _scan_pipeline->setSkipSteps(skip_steps);
}

void HXDataScanProcessor::process(const QVector<TScanPoint>& input)
{
    Z_ASSERT((_scan_pipeline) != nullptr);
    if (_scan_pipeline)
        _scan_pipeline->execute(input, _output);
}

} // namespace ZData::HX::DS
