#pragma once

#include "core/services/TQ/ds/TQScanPipeline.h"
#include "core/services/TQ/ds/TTQStepServices.h"
#include "core/services/abstract/ds/AScanProcessor.h"

#include <optional>

namespace ZData::TQ::DS {

// Runs the reflectometer correction pipeline over the accumulated points.
class TQDataScanProcessor : public ZData::DS::AScanProcessor<TQScanPipeline> {
public:
    // The steps read the services of the TQ preset.
    TQDataScanProcessor() = default;
    // The steps read the given services.
    explicit TQDataScanProcessor(const TTQStepServices& services);

protected:
    TQScanPipeline* buildPipeline(quint16 flags) override;

private:
    std::optional<TTQStepServices> _services;
};

} // namespace ZData::TQ::DS
