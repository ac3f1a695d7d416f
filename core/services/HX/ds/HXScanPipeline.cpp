/*
 * Limits the pipeline's channel to S11 or S21, so steps reading getChannel see 1 or 2 once it has
 * been set.
 */
#include "core/services/HX/ds/HXScanPipeline.h"

#include "core/services/HX/ds/EHXScanChannels.h"

#include <algorithm>

namespace ZData::HX::DS {

void HXScanPipeline::setChannel(quint16 channel)
{
    _channel = std::clamp(channel, static_cast<quint16>(EHXScanChannels::S11),
                          static_cast<quint16>(EHXScanChannels::S21));
}

} // namespace ZData::HX::DS
