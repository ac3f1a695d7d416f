#pragma once

#include "core/services/abstract/IPipelineStep.h"
#include "core/services/abstract/TScanPoint.h"

namespace ZData::TQ::DS {

struct TTQStepServices;
class ITQCalibrationCorrection;

// Calibration correction of the reflection sweep by the calibration service.
class TQPSCalibration : public ZData::IPipelineStep<ZData::TScanPoint> {
public:
    // Corrects with the calibration service of the TQ preset.
    TQPSCalibration();
    explicit TQPSCalibration(ITQCalibrationCorrection* tq_calib);
    explicit TQPSCalibration(const TTQStepServices& services);

    void execute(QVector<ZData::TScanPoint>& data) override;

private:
    ITQCalibrationCorrection* _tq_calib;
};

} // namespace ZData::TQ::DS
