#pragma once

#include "core/services/abstract/IPipelineStep.h"
#include "core/services/abstract/TScanPoint.h"

namespace ZData::HX::DS {

struct THXStepServices;
class IHXCalibrationCorrection;

// Calibration correction of the pipeline's channel: S11 or S21 of the calibration service.
class HXPSCalibration : public ZData::IPipelineStep<ZData::TScanPoint> {
public:
    // Corrects with the calibration service of the HX preset.
    HXPSCalibration();
    explicit HXPSCalibration(IHXCalibrationCorrection* hx_calib);
    explicit HXPSCalibration(const THXStepServices& services);

    void execute(QVector<ZData::TScanPoint>& data) override;

private:
    IHXCalibrationCorrection* _hx_calib;
};

} // namespace ZData::HX::DS
