#pragma once

#include "core/common/TSingleton.h"
#include "core/services/abstract/ASCalibration.h"
#include "core/services/kmo/TKMOCalibData.h"
#include "core/services/kmo/ds/EKMORangeNo.h"
#include "core/services/kmo/ds/KMOScanPoint.h"

#include <QList>
#include <QVector>
#include <memory>

namespace ZData::KMO {

class SKMODataScan;

// Calibration service of the spectrum class: the through calibration of the tracking generator, a
// table of reference levels in memory that is subtracted from every measured level of its index. One
// sweep of the first range is recorded into the table; the link closing or the preset unloading ends a
// recording without completing it.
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

public slots:
    // The serial port or the TCP link closed.
    void slotSerialPortClosed();
    void slotParsedScanRangeData(ZData::KMO::EKMORangeNo range_no, ushort start_idx, ushort slice_length);
    void slotProcessedLastRangeSlice(ZData::KMO::EKMORangeNo range_no);
    void restoreSettings();

private:
    SKMOCalibration();

    // Drops the recording's connections; the table keeps what it holds.
    void stopRecording();

    SKMODataScan* _kmo_ds = nullptr;
    std::unique_ptr<TKMOCalibData> _calib_data;
    quint8 _bandwidth_idx = 0;
    QList<QMetaObject::Connection> _connections;
    QMetaObject::Connection _parsed_connection;
    QMetaObject::Connection _last_slice_connection;
};

} // namespace ZData::KMO
