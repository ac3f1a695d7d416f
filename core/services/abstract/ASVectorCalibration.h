#pragma once

#include "core/common/ISettingsRestorable.h"
#include "core/managers/dm/EDeviceOptions.h"
#include "core/services/abstract/ASCalibration.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

namespace ZData::DS {
class ARangeSliced;
}

namespace ZData::Abstract {

class ACalibStore;
class ACalibTransfer;
class ASweepDataScan;

// What the calibration services of the vector modes share: the bandwidth index and its place in the
// profile, the table of last used files, the per-load context of deferred work, the connections to
// the settings manager, the configurator and the scan range, and the log lines.
class ASVectorCalibration : public ASCalibration, public ZCore::ISettingsRestorable {
    Q_OBJECT

public:
    explicit ASVectorCalibration(QObject* parent = nullptr);
    ~ASVectorCalibration() override;

    bool unloadConnections() override;

    void generateDefaultSettings() override;
    void saveSettings() override;
    void restoreSettings() override;

    quint8 getBandwidthIdx() const { return _bandwidth_idx; }
    void setBandwidthIdx(quint8 index);

    // The identifier of the connected instrument.
    QString getConnectedDeviceId() const;
    // Records the path for the connected instrument in the calibration table and writes the table.
    bool setLastUsedCalibFile(const QString& path);

    // A standard is being measured: the scan's grid and bandwidth stay as they were when it started.
    bool isMeasuringStandard() const { return _measured_grid.has_value(); }

signals:
    void signalChangedBandwidthIdx(int new_index);
    void signalFinishedCalibType(int calib_type);
    void signalUpdatedRangeMatches();
    // The measurement ended without a result: the standard is as it was before it.
    void signalCancelledCalibType(int calib_type);
    // The grid or the bandwidth changed under the measurement; the user was told.
    void signalAbandonedCalibType(int calib_type);

public slots:
    void slotGotDeviceParams(ZData::EDeviceOptions option);
    void slotChangingAppPreset();
    void slotPostChangedAppPreset();
    // The scan range changed: the calibration's ranges are matched against it again.
    virtual void slotRangeUpdated() = 0;
    // The instrument finished its start-up: the calibration is read from it.
    virtual void slotPostDeviceStartup() = 0;
    // The serial port or the bridge closed, however: nothing in progress goes on.
    virtual void slotSerialPortClosed() = 0;

protected:
    // "ZData::HX::SHXCalibration": the prefix of the step lines.
    virtual QByteArray qualifiedName() const = 0;
    // Null while the service is unloaded.
    virtual ACalibStore* calibStore() const = 0;
    // The transfer of the calibration to and from the instrument; null while the service is unloaded.
    virtual const ACalibTransfer* calibTransfer() const = 0;
    // The data scan's slicer; null when the scan service is missing.
    virtual const ZData::DS::ARangeSliced* rangeSliced() const = 0;
    // Entries of the instrument's bandwidth list; 0 until it is known.
    virtual int bandwidthCount() const = 0;
    // The index also goes into the active calibration.
    virtual void applyBandwidthIdx(quint8 index) = 0;

    // Connects the device manager (start-up, parameters, link closed), the settings manager and the
    // configurator; the mode adds its own.
    void connectCommon();
    // An index beyond the instrument's bandwidth list, once the list is known, becomes its last entry.
    void boundBandwidthIdx();

    // The measurement of calib_type starts on the slicer's grid and the current bandwidth: a change of
    // either abandons it (abandonMeasurement). Every end calls endStandardMeasurement.
    void beginStandardMeasurement(quint8 calib_type);
    void endStandardMeasurement();
    // The mode drops the measurement in progress and puts the standard back as it was before it.
    virtual void abandonMeasurement() = 0;
    // Abandons the measurement when the grid or bandwidth is no longer the one it started on; true then.
    bool abandonIfGridChanged();
    // A lost link cancelled the transfer's last sequence: what it read or sent is dropped, and the
    // next start-up reads the records again.
    bool isTransferCancelled() const;

    // Deferred work of one load (retry timer, pending activation, one-shot handlers): resetting it
    // cancels them.
    void startLoadContext() { _load_context = std::make_unique<QObject>(); }
    void endLoadContext() { _load_context.reset(); }
    QObject* loadContext() const { return _load_context.get(); }

    // The restore of the last used file after a start-up, from beginRestore to endRestore. Its deferred
    // steps (a retry, a read file waiting for the end of a pass) live in its context and end with it, as
    // they do with the load. A calibration the user chooses meanwhile (a read from the instrument, a
    // file, a measured standard, a removal, a reset) ends it: the restore then writes into no record and
    // resumes no sweep, and the user's operation finishes the calibration once it has ended. A lost link
    // ends it too.
    void beginRestore();
    void endRestore();
    bool isRestoring() const { return !_restore_context.isNull(); }
    QObject* restoreContext() const { return _restore_context.data(); }
    // The rewind the restore's file queued stays in the scan: the user's operation takes it over.
    void endRestoreByUser();

    // Runs the activation of a read file once the scan has rewound after the slice in flight (at once
    // when it is paused). A file the user chose ends the restore and belongs to the load; the restore's
    // own file belongs to the restore. A restore the user ends while its rewind is still queued drops its
    // file; at the end of that iteration the sweep the rewind paused goes on, unless a transfer holds it
    // (the transfer's end resumes it). The rewind the restore queued leaves the scan with the handler
    // waiting for it when the restore ends or the user's file replaces it; an end of the iteration that
    // another step announces first (the page's, while paused) takes it with it in the scan.
    void activateAfterIteration(ASweepDataScan* scan, bool chosen_by_user, std::function<void()> activation);

    // Runs the handler once, at the next emission of the signal, while the context lives.
    template <typename TSender, typename TSignal>
    static void connectOnce(TSender* sender, TSignal signal, QObject* context, std::function<void()> handler)
    {
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = QObject::connect(sender, signal, context, [connection, handler] {
            const std::function<void()> run = handler;
            QObject::disconnect(*connection);
            run();
        });
    }

    void logStepOf(const char* method, QtMsgType type = QtDebugMsg) const;
    void logLine(QtMsgType type, const QString& text) const;
    // The text followed by the current time in milliseconds.
    void logTrace(const char* text) const;
    static QString now();

    QList<QMetaObject::Connection> _connections;
    QMetaObject::Connection _parsed_connection;
    QMetaObject::Connection _last_slice_connection;

private:
    // Start, stop and points of a sweep with its bandwidth index.
    struct TMeasuredGrid {
        quint64 start_hz = 0;
        quint64 stop_hz = 0;
        quint32 points = 0;
        quint8 bandwidth_idx = 0;
        quint8 calib_type = 0;
        bool operator==(const TMeasuredGrid& other) const
        {
            return start_hz == other.start_hz && stop_hz == other.stop_hz && points == other.points &&
                   bandwidth_idx == other.bandwidth_idx;
        }
    };

    bool writeBandwidthIdx(quint8 index) const;
    std::optional<TMeasuredGrid> currentGrid() const;

    quint8 _bandwidth_idx = 0;
    std::unique_ptr<QObject> _load_context;
    // A child of the load context.
    QPointer<QObject> _restore_context;
    // Drops the restore's rewind from the scan and the handler waiting for it.
    void dropRestoreRewind();

    // The restore's file waiting for the end of the iteration; after the restore's end by the user, the
    // resume of the sweep its rewind pauses.
    QMetaObject::Connection _restore_rewind;
    // The rewind it queued in the scan; 0 when none waits.
    QPointer<ASweepDataScan> _restore_scan;
    quint64 _restore_step = 0;
    QMetaObject::Connection _slicer_connection;
    std::optional<TMeasuredGrid> _measured_grid;
    QMetaObject::Connection _measured_grid_connection;
};

} // namespace ZData::Abstract
