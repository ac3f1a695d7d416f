#pragma once

#include "core/common/TSingleton.h"
#include "core/services/TQ/cal/ITQCalibHost.h"
#include "core/services/TQ/cal/TQCalibAdjust.h"
#include "core/services/TQ/cal/TQCalibData.h"
#include "core/services/TQ/ds/ITQCalibrationCorrection.h"
#include "core/services/abstract/ASVectorCalibration.h"

#include <QVector>
#include <memory>

namespace ZData::TQ {

class STQDataScan;
class STQDeviceParams;

namespace DS {
class TQRangeSliced;
} // namespace DS

namespace CAL {
class TQCalibFormatter;
class TQCalibStore;
class TQCalibTransfer;
} // namespace CAL

// Calibration service of the reflectometer class. Owns the active calibration (the one the sweep is
// corrected with) and the instrument's factory calibration, the kit, the files and the transfer.
// After every device start-up it reads the factory calibration, restores the device's last used
// file once and finishes, which lets the scan start. Measures one standard per scan pass from the
// raw points.
class STQCalibration : public ZData::Abstract::ASVectorCalibration,
                       public ZCore::TSingleton<STQCalibration>,
                       public ZData::TQ::DS::ITQCalibrationCorrection,
                       public ZData::TQ::CAL::ITQCalibHost {
    Q_OBJECT
    friend class ZCore::TSingleton<STQCalibration>;

public:
    ~STQCalibration() override;

    QString tag() const override;

    void initDependencies() override;
    bool loadConnections() override;
    void loadResources() override;
    void unloadResources() override;

    quint8 getBandwidthIdx() const override { return ASVectorCalibration::getBandwidthIdx(); }
    QString getConnectedDeviceId() const override { return ASVectorCalibration::getConnectedDeviceId(); }

    // The records always exist: unloading replaces them by empty ones.
    CAL::TQCalibData* getCalibData() override { return _active_data.get(); }
    CAL::TQCalibData* getFactoryCalibData() override { return _factory_data.get(); }
    // The calibration the standards are measured into: a new one while it is incomplete on a grid
    // other than the active calibration's, the active one otherwise.
    CAL::TQCalibData* getMeasuredData() { return _draft_data ? _draft_data.get() : _active_data.get(); }
    CAL::TQCalibAdjust* getCalibAdjust() override { return _adjust.get(); }
    CAL::TQCalibAdjust* getCalibAdjust() const { return _adjust.get(); }
    CAL::TQCalibStore* getCalibStore() const { return _store.get(); }
    CAL::TQCalibTransfer* getCalibTransfer() const { return _transfer.get(); }
    CAL::TQCalibData& getActiveCalibration() { return *_active_data; }
    const CAL::TQCalibData& getActiveCalibration() const { return *_active_data; }
    // Frequencies (Hz) across which stored values are never interpolated.
    const QVector<quint64>& getBandEdges() const { return _band_edges; }
    void setBandEdges(const QVector<quint64>& edges) { _band_edges = edges; }
    void setCalibAdjust(std::unique_ptr<CAL::TQCalibAdjust> adjust) { _adjust = std::move(adjust); }
    // The standard being measured; 0 while none is.
    quint8 getCurrentCalibType() const { return _current_calib_type; }

    // Measures one standard with the next scan pass: 0 and 1 measure OPEN, 2 SHORT, 4 and above
    // LOAD; 3 names no single standard and is refused.
    void setupCalibration(quint8 type);
    void startCalibration();
    void finishCalibration();
    void autosaveCalibration();
    // Gives one standard back its factory values.
    void removeCalibration(quint8 type);
    // The active calibration becomes the factory calibration again.
    void resetCalibration();

    // Reads a calibration file; it becomes active at the end of the current scan pass (at once when
    // the scan is paused).
    void readCalibrationFile(const QString& path);
    bool saveCalibrationFile(const QString& path);

    // Corrects the points of the running sweep with the active calibration.
    void applyCalibration(QVector<ZData::TScanPoint>& points, quint16 start_idx, quint16 length) override;

    // Test seam: the folder the calibration store lives in (empty: the application data folder).
    void setDataDir(const QString& dir) { _data_dir = dir; }

public slots:
    void slotInitRequestCalibData();
    void slotFinishedRequestCalibData();
    void slotInitSendCalibData();
    void slotFinishedSendCalibData();
    void slotPostDeviceStartup() override;
    void slotScanProcessedScanRange();
    void slotSerialPortClosed() override;
    void slotRangeUpdated() override;
    void slotParsedScanChannelData(uint start_idx, ushort length);
    void slotProcessedLastSlice();

protected:
    QByteArray qualifiedName() const override { return "ZData::TQ::STQCalibration"; }
    ZData::Abstract::ACalibStore* calibStore() const override;
    const ZData::Abstract::ACalibTransfer* calibTransfer() const override;
    const ZData::DS::ARangeSliced* rangeSliced() const override;
    int bandwidthCount() const override;
    void applyBandwidthIdx(quint8 index) override;
    void abandonMeasurement() override;

private:
    STQCalibration();

    // The data scan's slicer; its absence is reported.
    const DS::TQRangeSliced* scanRange() const;
    // Reads a file for the user or for the restore; it becomes active at the end of the current pass.
    void readFile(const QString& path, bool chosen_by_user);
    // The read file's record becomes the active one, its kit is loaded and its VCO tables sent.
    void onCalibFileIterationFinished(std::unique_ptr<CAL::TQCalibData> data, bool restored);
    // Copies the whole factory calibration into an active record that holds no user standard.
    void fillFromFactory();
    // Chooses where a standard is measured on the scan's grid (see getMeasuredData): the standards of
    // one calibration share one grid, and the one in force stays until a new one is complete.
    void prepareMeasurement(const TScanRange& grid);
    void dropMeasurementBackup();

    STQDataScan* _tq_ds = nullptr;
    STQDeviceParams* _tq_dp = nullptr;
    std::unique_ptr<CAL::TQCalibAdjust> _adjust;
    std::unique_ptr<CAL::TQCalibFormatter> _formatter;
    std::unique_ptr<CAL::TQCalibStore> _store;
    std::unique_ptr<CAL::TQCalibTransfer> _transfer;
    std::unique_ptr<CAL::TQCalibData> _active_data = std::make_unique<CAL::TQCalibData>();
    std::unique_ptr<CAL::TQCalibData> _factory_data = std::make_unique<CAL::TQCalibData>();
    // A user calibration being measured on a grid other than the active one's; not used for correction.
    std::unique_ptr<CAL::TQCalibData> _draft_data;
    // The records as they were before the measurement in progress, put back when it is abandoned.
    std::unique_ptr<CAL::TQCalibData> _active_backup;
    std::unique_ptr<CAL::TQCalibData> _draft_backup;
    quint8 _current_calib_type = 0;
    QVector<quint64> _band_edges;
    bool _is_last_file_restored = false;
    bool _is_file_read_failed = false;
    // The restored file's VCO tables are being sent: their end finishes the restore.
    bool _restore_tables_in_flight = false;
    QString _data_dir;
};

} // namespace ZData::TQ
