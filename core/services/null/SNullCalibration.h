#pragma once

#include "core/common/TSingleton.h"
#include "core/services/abstract/ASCalibration.h"

namespace ZData::NullImpl {

// Calibration role of the device classes with nothing to calibrate.
class SNullCalibration : public ZData::Abstract::ASCalibration, public ZCore::TSingleton<SNullCalibration> {
    Q_OBJECT
    friend class ZCore::TSingleton<SNullCalibration>;

public:
    QString tag() const override;

private:
    SNullCalibration();
};

} // namespace ZData::NullImpl
