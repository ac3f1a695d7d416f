#pragma once

#include "core/services/HX/ds/HXScanPipeline.h"
#include "core/services/HX/ds/THXStepServices.h"
#include "core/services/abstract/APipelineBuilder.h"

#include <optional>

namespace ZData::HX::DS {

// Builds a two-port pipeline from the correction flags (EHXScanPP bits): calibration, electrical
// delay and reference resistance, in that order, each when its bit is set.
class HXScanPipelineBuilder : public ZData::APipelineBuilder<HXScanPipeline> {
public:
    // The steps read the services of the HX preset.
    HXScanPipelineBuilder() = default;
    // The steps read the given services.
    explicit HXScanPipelineBuilder(const THXStepServices& services);

    // Each adds its step to the product started by reset.
    void addCalibrationStep();
    void addElDelayStep();
    void addRefResistStep();

    // A new pipeline, owned by the caller.
    static HXScanPipeline* build(quint16 flags);
    static HXScanPipeline* build(quint16 flags, const THXStepServices& services);

private:
    static HXScanPipeline* buildWith(HXScanPipelineBuilder& builder, quint16 flags);
    bool hasProduct() const;

    std::optional<THXStepServices> _services;
};

} // namespace ZData::HX::DS
