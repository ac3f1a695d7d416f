#pragma once

#include "core/common/TSingleton.h"
#include "core/services/HX/cal/ECalibrationState.h"
#include "core/services/HX/cal/EHXCalibrationType.h"
#include "core/services/HX/cal/HXCalibCorrection.h"
#include "core/services/HX/cal/HXCalibData.h"
#include "core/services/HX/cal/IHXCalibFileHost.h"
#include "core/services/HX/ds/EHXScanChannels.h"
#include "core/services/HX/ds/IHXCalibrationCorrection.h"
#include "core/services/abstract/ASVectorCalibration.h"

#include <QVector>
#include <memory>

namespace ZData::HX {

class SHXDataScan;
class SHXDeviceParams;

namespace DS {
class HXRangeSliced;
} // namespace DS

namespace CAL {
class HXCalibAdjust;
class HXCalibFormatter;
class HXCalibStore;
class HXCalibTransfer;
} // namespace CAL

// Calibration service of the two-port class. Owns the active calibration (the one the correction uses)
// and the instrument's factory calibration, the kit, the files and the transfer from the instrument.
// Holds the calibration state the data scan obeys: after every device start-up the factory
// calibration is read, then the device's last used file restored, and the scan starts once that
// finished successfully. Measures one standard per scan pass from the raw points.
class SHXCalibration : public ZData::Abstract::ASVectorCalibration,
                       public ZCore::TSingleton<SHXCalibration>,
                       public ZData::HX::DS::IHXCalibrationCorrection,
                       public ZData::HX::CAL::IHXCalibFileHost {
    Q_OBJECT
    friend class ZCore::TSingleton<SHXCalibration>;

public:
    static constexpr int MAX_RESTORE_ATTEMPTS = 3;

    ~SHXCalibration() override;

    QString tag() const override;

    void initDependencies() override;
    bool loadConnections() override;
    void loadResources() override;
    void unloadResources() override;

    CAL::ECalibrationState getCalibrationState() const { return _calibration_state; }
    void setCalibrationState(CAL::ECalibrationState state) { _calibration_state = state; }

    // Null while unloaded.
    CAL::HXCalibData* getCalibData() override { return _active_data.get(); }
    // The calibration the standards are measured into: a new one while it is incomplete on a grid
    // other than the active calibration's, the active one otherwise. Null while unloaded.
    CAL::HXCalibData* getMeasuredData() { return _draft_data ? _draft_data.get() : _active_data.get(); }
    CAL::HXCalibData* getFactoryCalibData() { return _factory_data.get(); }
    CAL::HXCalibAdjust* getCalibAdjust() override { return _adjust.get(); }
    CAL::HXCalibStore* getCalibStore() { return _store.get(); }
    CAL::HXCalibTransfer* getCalibTransfer() { return _transfer.get(); }
    QString getConnectedDeviceId() const override { return ASVectorCalibration::getConnectedDeviceId(); }
    quint8 getCalibratingType() const { return _calibrating_type; }
    const QVector<quint64>& getNoInterpolationFrequencies() const { return _no_interpolation; }

    // Measuring one standard with the running scan.
    void setupCalibration(quint8 type);
    void startCalibration();
    void finishCalibration();
    void autoSaveCalibration();
    // Puts the factory values of a standard back into the active calibration. Where the standard's
    // channel is on a grid other than the factory one, the whole channel in force becomes the factory
    // one and its standards left become a new calibration, in force again once the removed one is
    // measured anew. With a new calibration being measured, the standard goes from that one.
    void removeCalibration(quint8 type);
    // The active calibration becomes the factory calibration again.
    void resetCalibration();

    // Reads a calibration file; it becomes active at the end of the current scan pass (at once when the
    // scan is paused).
    void readCalibrationFile(const QString& path);
    bool saveCalibrationFile(const QString& path);
    void restoreLastUsedCalibFile();

    void applyCalibrationS11(QVector<ZData::TScanPoint>& points, quint16 start_idx, quint16 length) override;
    void applyCalibrationS21(QVector<ZData::TScanPoint>& points, quint16 start_idx, quint16 length) override;

    // Test seams: the folder the calibration store lives in (empty: the application data folder) and the
    // interval between reads of the last used file.
    void setDataDir(const QString& dir) { _data_dir = dir; }
    void setRestoreRetryInterval(int ms) { _restore_retry_interval_ms = ms; }

public slots:
    void slotInitRequestCalibData();
    void slotFinishedRequestCalibData();
    void slotPostDeviceStartup() override;
    void slotScanProcessedScanRange();
    void slotSerialPortClosed() override;
    void slotRangeUpdated() override;
    void slotParsedScanChannelData(ZData::HX::EHXScanChannels target_channel_, uint start_idx, ushort length);
    void slotProcessedLastSlice();
    // Gives up the measurement of a standard in progress (the link went away): nothing measured is
    // kept, nothing autosaved, and data arriving later is not taken for the standard.
    void cancelMeasurement();

protected:
    QByteArray qualifiedName() const override { return "ZData::HX::SHXCalibration"; }
    ZData::Abstract::ACalibStore* calibStore() const override;
    const ZData::Abstract::ACalibTransfer* calibTransfer() const override;
    const ZData::DS::ARangeSliced* rangeSliced() const override;
    int bandwidthCount() const override;
    void applyBandwidthIdx(quint8 index) override;
    void abandonMeasurement() override;

private:
    SHXCalibration();

    // The data scan's slicer; its absence is reported.
    const DS::HXRangeSliced* scanRange() const;
    CAL::HXCalibCorrection::TContext correctionContext() const;
    // Copies the factory standards into the active data; with reset_type the type becomes FACTORY.
    void applyFactoryTerms(bool reset_type);
    bool isActiveDataValid() const;
    // Where a standard of the type is measured on the scan's grid: the active calibration when its
    // grid for the type is the scan's and no new one is being measured, the new one otherwise (started
    // here as a copy of the active one whose channel of the type is emptied onto the scan's grid).
    CAL::HXCalibData* prepareMeasurement(quint8 type);
    // The new calibration replaces the active one once every channel on a grid of its own holds all of
    // its standards.
    bool promoteDraftIfComplete();
    // Puts the factory values of a standard back into the active calibration; see removeCalibration.
    void removeFromActive(quint8 type);
    // The read from the instrument failed: the calibration before it stays in force.
    void handleFailedRead();
    // Reads a file for the user or for the restore; it becomes active at the end of the current pass.
    void readFile(const QString& path, bool chosen_by_user);
    void activate(std::unique_ptr<CAL::HXCalibData> data);
    bool writeActiveData(const QString& path);

    SHXDataScan* _hx_ds = nullptr;
    SHXDeviceParams* _hx_dp = nullptr;
    std::unique_ptr<CAL::HXCalibAdjust> _adjust;
    std::unique_ptr<CAL::HXCalibFormatter> _formatter;
    std::unique_ptr<CAL::HXCalibStore> _store;
    std::unique_ptr<CAL::HXCalibTransfer> _transfer;
    std::unique_ptr<CAL::HXCalibData> _active_data;
    std::unique_ptr<CAL::HXCalibData> _factory_data;
    // A user calibration being measured on a grid other than the active one's; not used for correction.
    std::unique_ptr<CAL::HXCalibData> _draft_data;
    // The measured calibration as it was before the standard in progress, put back on a cancel.
    std::unique_ptr<CAL::HXCalibData> _measure_backup;
    bool _draft_started_by_measurement = false;
    // The active calibration before a read from the instrument, put back when the read fails.
    std::unique_ptr<CAL::HXCalibData> _read_backup;
    quint8 _calibrating_type = 0;
    EHXScanChannels _stored_channel = EHXScanChannels::S11;
    QVector<quint64> _no_interpolation;
    bool _restore_attempted = false;
    bool _discarded = false;
    CAL::ECalibrationState _calibration_state = CAL::ECalibrationState::Idle;
    int _restore_attempts = 0;
    int _restore_retry_interval_ms = 2000;
    QString _data_dir;
};

} // namespace ZData::HX
