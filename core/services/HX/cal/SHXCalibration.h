#pragma once

#include "core/common/ISettingsRestorable.h"
#include "core/common/TSingleton.h"
#include "core/managers/dm/EDeviceOptions.h"
#include "core/services/HX/cal/ECalibrationState.h"
#include "core/services/HX/cal/HXCalibCorrection.h"
#include "core/services/HX/cal/HXCalibData.h"
#include "core/services/HX/ds/IHXCalibrationCorrection.h"
#include "core/services/abstract/ASCalibration.h"

#include <memory>

namespace ZData::HX {

class SHXDataScan;
class SHXDeviceParams;

// Calibration service of the two-port class. Holds the calibration state the data scan obeys, the bandwidth
// index sent with every scan request and the active calibration that corrects the points.
class SHXCalibration : public ZData::Abstract::ASCalibration,
                       public ZCore::TSingleton<SHXCalibration>,
                       public ZCore::ISettingsRestorable,
                       public ZData::HX::DS::IHXCalibrationCorrection {
    Q_OBJECT
    friend class ZCore::TSingleton<SHXCalibration>;

public:
    QString tag() const override;

    void initDependencies() override;
    bool loadConnections() override;
    bool unloadConnections() override;
    void loadResources() override;
    void unloadResources() override;

    void generateDefaultSettings() override;
    void saveSettings() override;
    void restoreSettings() override;

    CAL::ECalibrationState getCalibrationState() const { return _calibration_state; }
    void setCalibrationState(CAL::ECalibrationState state) { _calibration_state = state; }

    quint8 getBandwidthIdx() const { return _bandwidth_idx; }
    void setBandwidthIdx(quint8 index);

    // The calibration the correction uses; null while unloaded.
    CAL::HXCalibData* getCalibData() const { return _active_data.get(); }

    void applyCalibrationS11(QVector<ZData::TScanPoint>& points, quint16 start_idx, quint16 length) override;
    void applyCalibrationS21(QVector<ZData::TScanPoint>& points, quint16 start_idx, quint16 length) override;

signals:
    void signalChangedBandwidthIdx(int new_index);

public slots:
    void slotGotDeviceParams(ZData::EDeviceOptions option);

private:
    SHXCalibration();

    CAL::HXCalibCorrection::TContext correctionContext() const;
    bool writeBandwidthIdx(quint8 index) const;
    // An index beyond the instrument's bandwidth list, once the list is known, becomes its last entry.
    void boundBandwidthIdx();

    SHXDataScan* _hx_ds = nullptr;
    SHXDeviceParams* _hx_dp = nullptr;
    std::unique_ptr<CAL::HXCalibData> _active_data;
    quint8 _bandwidth_idx = 0;
    CAL::ECalibrationState _calibration_state = CAL::ECalibrationState::Idle;
};

} // namespace ZData::HX
