#pragma once

#include "core/services/abstract/TScanPoint.h"

#include <QVector>

namespace ZData::HX::DS {

// The correction the calibration step asks of the two-port calibration service, which
// implements it. Each corrects points start_idx .. start_idx + length - 1 in place.
class IHXCalibrationCorrection {
public:
    virtual ~IHXCalibrationCorrection() = default;
    virtual void applyCalibrationS11(QVector<ZData::TScanPoint>& points, quint16 start_idx,
                                     quint16 length) = 0;
    virtual void applyCalibrationS21(QVector<ZData::TScanPoint>& points, quint16 start_idx,
                                     quint16 length) = 0;
};

} // namespace ZData::HX::DS
