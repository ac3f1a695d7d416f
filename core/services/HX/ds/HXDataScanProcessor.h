#pragma once

#include "core/services/HX/ds/HXScanPipeline.h"
#include "core/services/HX/ds/THXStepServices.h"
#include "core/services/abstract/ds/AScanProcessor.h"

#include <optional>

namespace ZData::HX::DS {

// Runs the correction pipeline of one two-port channel over the accumulated points.
class HXDataScanProcessor : public ZData::DS::AScanProcessor<HXScanPipeline> {
public:
    // Channel 1 (S11) or 2 (S21); 0 becomes 1. The steps read the services of the HX preset.
    explicit HXDataScanProcessor(quint16 channel);
    // The steps read the given services.
    HXDataScanProcessor(quint16 channel, const THXStepServices& services);
    ~HXDataScanProcessor() override;

    quint16 getChannel() const { return _channel; }

protected:
    HXScanPipeline* buildPipeline(quint16 flags) override;

private:
    quint16 _channel;
    std::optional<THXStepServices> _services;
};

} // namespace ZData::HX::DS
