#pragma once

#include "core/services/abstract/ds/AScanProcessor.h"
#include "core/services/kmo/ds/KMOScanPipeline.h"

#include <optional>

namespace ZData::KMO {
class SKMOCalibration;
}

namespace ZData::KMO::DS {

// Runs the spectrum correction pipeline over the first range's points and keeps the corrected copy.
// A rebuild keeps the old pipeline's bypass.
class KMODataScanProcessor : public ZData::DS::AScanProcessor<KMOScanPipeline> {
public:
    // The calibration step reads the KMO preset's calibration service.
    KMODataScanProcessor() = default;
    // The calibration step reads the given service.
    explicit KMODataScanProcessor(ZData::KMO::SKMOCalibration* kmo_calib);

protected:
    KMOScanPipeline* buildPipeline(quint16 flags) override;

private:
    std::optional<ZData::KMO::SKMOCalibration*> _kmo_calib;
};

} // namespace ZData::KMO::DS
