#pragma once

#include "core/services/abstract/IPipelineStep.h"
#include "core/services/kmo/ds/KMOScanPoint.h"

namespace ZData::KMO {
class SKMOCalibration;
}

namespace ZData::KMO::DS {

// Subtracts the through calibration's reference levels from the measured levels, point by point.
class KMOPSCalibration : public ZData::IPipelineStep<KMOScanPoint> {
public:
    // Subtracts the table of the KMO preset's calibration service.
    KMOPSCalibration();
    // Without a service the step subtracts nothing.
    explicit KMOPSCalibration(ZData::KMO::SKMOCalibration* kmo_calib);

    void execute(QVector<KMOScanPoint>& data) override;

private:
    ZData::KMO::SKMOCalibration* _kmo_calib;
};

} // namespace ZData::KMO::DS
