#pragma once

#include "core/common/TSingleton.h"
#include "core/services/abstract/ASCalibration.h"
#include "core/services/kmo/TKMOCalibData.h"
#include "core/services/kmo/ds/KMOScanPoint.h"

#include <QVector>
#include <memory>

namespace ZData::KMO {

// Calibration service of the spectrum class: the through calibration of the tracking generator, a
// table of reference levels in memory that is subtracted from every measured level of its index.
class SKMOCalibration : public ZData::Abstract::ASCalibration, public ZCore::TSingleton<SKMOCalibration> {
    Q_OBJECT
    friend class ZCore::TSingleton<SKMOCalibration>;

public:
    ~SKMOCalibration() override;

    QString tag() const override;

    // A new, cleared table.
    void loadResources() override;
    void unloadResources() override;

    // False without a table.
    bool isCalibrated() const;
    // Reduces the level of points[i] by the reference level i for i from start up to start + count - 1
    // (16-bit: a sum that wraps applies nothing); indices past the table or the points are left.
    void applyCalibration(QVector<DS::KMOScanPoint>& points, quint16 start, quint16 count) const;

private:
    SKMOCalibration();

    std::unique_ptr<TKMOCalibData> _calib_data;
};

} // namespace ZData::KMO
