#pragma once

#include "core/common/TSingleton.h"
#include "core/services/TQ/ds/ITQCalibrationCorrection.h"
#include "core/services/abstract/ASCalibration.h"

namespace ZData::TQ {

// Calibration service of the reflectometer class. For now it holds what the sweep reads: the
// bandwidth index of the requests and the started and finished signals; its correction leaves the
// points as measured.
class STQCalibration : public ZData::Abstract::ASCalibration,
                       public ZCore::TSingleton<STQCalibration>,
                       public ZData::TQ::DS::ITQCalibrationCorrection {
    Q_OBJECT
    friend class ZCore::TSingleton<STQCalibration>;

public:
    QString tag() const override;

    // Index into the instrument's bandwidth list, sent with every scan request.
    quint8 getBandwidthIdx() const { return _bandwidth_idx; }
    void setBandwidthIdx(quint8 index) { _bandwidth_idx = index; }

    void applyCalibration(QVector<ZData::TScanPoint>& points, quint16 start_idx, quint16 length) override;

private:
    STQCalibration();

    quint8 _bandwidth_idx = 0;
};

} // namespace ZData::TQ
