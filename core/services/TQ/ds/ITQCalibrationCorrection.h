#pragma once

#include "core/services/abstract/TScanPoint.h"

#include <QVector>

namespace ZData::TQ::DS {

// The correction the calibration step asks of the reflectometer calibration service, which implements
// it: corrects points start_idx .. start_idx + length - 1 in place.
class ITQCalibrationCorrection {
public:
    virtual ~ITQCalibrationCorrection() = default;
    virtual void applyCalibration(QVector<ZData::TScanPoint>& points, quint16 start_idx, quint16 length) = 0;
};

} // namespace ZData::TQ::DS
