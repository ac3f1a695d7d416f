#pragma once

#include "core/services/abstract/APipelineBuilder.h"
#include "core/services/kmo/ds/KMOScanPipeline.h"

#include <optional>

namespace ZData::KMO {
class SKMOCalibration;
}

namespace ZData::KMO::DS {

// Builds a spectrum pipeline from the correction flags (EKMOScanPP bits); only the calibration bit
// adds a step.
class KMOScanPipelineBuilder : public ZData::APipelineBuilder<KMOScanPipeline> {
public:
    // The calibration step finds the KMO preset's calibration service.
    KMOScanPipelineBuilder() = default;
    // The calibration step subtracts the given service's table (none: it subtracts nothing).
    explicit KMOScanPipelineBuilder(ZData::KMO::SKMOCalibration* kmo_calib);

    void addCalibrationStep();
    // A new pipeline with the steps of the flags, owned by the caller; never bypassed.
    KMOScanPipeline* assemble(quint16 flags);

    static KMOScanPipeline* build(quint16 flags);
    static KMOScanPipeline* build(quint16 flags, ZData::KMO::SKMOCalibration* kmo_calib);

private:
    std::optional<ZData::KMO::SKMOCalibration*> _kmo_calib;
};

} // namespace ZData::KMO::DS
