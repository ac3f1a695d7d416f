#pragma once

#include "core/common/TSingleton.h"
#include "core/services/abstract/ASCalibration.h"
#include "core/services/kmo/TKMOCalibData.h"
#include "core/services/kmo/ds/EKMORangeNo.h"
#include "core/services/kmo/ds/KMOScanPoint.h"

#include <QList>
#include <QVector>
#include <bitset>
#include <memory>
#include <optional>

namespace ZData::KMO {

class SKMODataScan;

// Calibration service of the spectrum class: the through calibration of the tracking generator, a
// table of reference levels in memory that is subtracted from every measured level of its index. One
// sweep of the first range is recorded into the table, complete only when every point of it came with a
// finite level. The link closing clears the table; a recording goes on, and the first whole sweep after
// the scan resumes completes it. The preset unloading ends a recording without completing it. The table
// belongs to the first range's grid (start, stop, points, bandwidth): it is applied only on it, and a
// change of start, stop or bandwidth drops it (or ends the recording).
class SKMOCalibration : public ZData::Abstract::ASCalibration, public ZCore::TSingleton<SKMOCalibration> {
    Q_OBJECT
    friend class ZCore::TSingleton<SKMOCalibration>;

public:
    ~SKMOCalibration() override;

    QString tag() const override;

    void initDependencies() override;
    bool loadConnections() override;
    bool unloadConnections() override;
    // A new, cleared table.
    void loadResources() override;
    void unloadResources() override;

    // The user starts a through calibration: announced, then recorded.
    void setupCalibration();
    // Clears the table and records the next complete sweep of the first range.
    void startCalibration();
    // Clears the table; announced like the end of a calibration.
    void removeCalibration();
    void finishCalibration();

    // False without a table.
    bool isCalibrated() const;
    bool isRecording() const;
    // Reduces the level of points[i] by the reference level i for i from start up to start + count - 1
    // (16-bit: a sum that wraps applies nothing); indices past the table or the points are left.
    void applyCalibration(QVector<DS::KMOScanPoint>& points, quint16 start, quint16 count) const;
    // Reference level of a point index; 0.0 without a table or past it.
    float getLevel(int index) const;
    // Read from the profile, never written.
    quint8 getBandwidthIdx() const { return _bandwidth_idx; }

signals:
    // The table was dropped because the first range's grid changed; the sweep goes on uncorrected.
    void signalDroppedCalibration();

public slots:
    // The serial port or the TCP link closed: the table is cleared, a recording is not ended.
    void slotSerialPortClosed();
    void slotParsedScanRangeData(ZData::KMO::EKMORangeNo range_no, ushort start_idx, ushort slice_length);
    void slotProcessedLastRangeSlice(ZData::KMO::EKMORangeNo range_no);
    void restoreSettings();

private:
    // The first range's start and stop (Hz), points and bandwidth index.
    struct TGrid {
        double start_hz = 0.0;
        double stop_hz = 0.0;
        quint32 points = 0;
        quint8 bandwidth_idx = 0;
    };

    SKMOCalibration();

    // Drops the recording's connections; the table keeps what it holds.
    void stopRecording();
    std::optional<TGrid> firstRangeGrid() const;
    // The table and its grid go, the grid is no longer watched.
    void clearTable();
    // The recording or the table meets the first range's grid as it is now.
    void checkGrid();
    // A recording that cannot complete: the table stays empty, the user is told, the calibration ends.
    void failRecording(const QString& reason);

    SKMODataScan* _kmo_ds = nullptr;
    std::unique_ptr<TKMOCalibData> _calib_data;
    // The grid of the table, or of the recording in progress.
    std::optional<TGrid> _grid;
    // The point indices of the recording that came with a finite level.
    std::bitset<TKMOCalibData::LEVELS> _recorded;
    QList<QMetaObject::Connection> _grid_connections;
    // The link was lost during the recording: its grid is compared again with the next slice.
    bool _grid_settling = false;

    quint8 _bandwidth_idx = 0;
    QList<QMetaObject::Connection> _connections;
    QMetaObject::Connection _parsed_connection;
    QMetaObject::Connection _last_slice_connection;
};

} // namespace ZData::KMO
