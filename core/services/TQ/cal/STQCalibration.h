#pragma once

#include "core/common/TSingleton.h"
#include "core/services/TQ/cal/TQCalibAdjust.h"
#include "core/services/TQ/cal/TQCalibData.h"
#include "core/services/TQ/ds/ITQCalibrationCorrection.h"
#include "core/services/abstract/ASCalibration.h"

#include <QVector>
#include <memory>

namespace ZData::TQ {

// Calibration service of the reflectometer class. Holds the active calibration and corrects the
// sweep with it; the bandwidth index goes with every scan request.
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

    void unloadResources() override;

    // The calibration the sweep is corrected with; empty (no correction) until one is present.
    CAL::TQCalibData& getActiveCalibration() { return *_active_data; }
    const CAL::TQCalibData& getActiveCalibration() const { return *_active_data; }
    // Frequencies (Hz) across which stored values are never interpolated.
    const QVector<quint64>& getBandEdges() const { return _band_edges; }
    void setBandEdges(const QVector<quint64>& edges) { _band_edges = edges; }
    // The holder of the kit the correction models the standards with (ideal standards while it
    // has none loaded); null before the resources are loaded.
    CAL::TQCalibAdjust* getCalibAdjust() const { return _adjust.get(); }
    void setCalibAdjust(std::unique_ptr<CAL::TQCalibAdjust> adjust) { _adjust = std::move(adjust); }

    // Corrects the points of the running sweep with the active calibration.
    void applyCalibration(QVector<ZData::TScanPoint>& points, quint16 start_idx, quint16 length) override;

private:
    STQCalibration();

    quint8 _bandwidth_idx = 0;
    std::unique_ptr<CAL::TQCalibData> _active_data = std::make_unique<CAL::TQCalibData>();
    QVector<quint64> _band_edges;
    std::unique_ptr<CAL::TQCalibAdjust> _adjust;
};

} // namespace ZData::TQ
