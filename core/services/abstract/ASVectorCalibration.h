#pragma once

#include "core/common/ISettingsRestorable.h"
#include "core/managers/dm/EDeviceOptions.h"
#include "core/services/abstract/ASCalibration.h"

#include <QList>
#include <QObject>
#include <functional>
#include <memory>

namespace ZData::DS {
class ARangeSliced;
}

namespace ZData::Abstract {

class ACalibStore;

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

signals:
    void signalChangedBandwidthIdx(int new_index);
    void signalFinishedCalibType(int calib_type);
    void signalUpdatedRangeMatches();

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

    // Deferred work of one load (retry timer, pending activation, one-shot handlers): resetting it
    // cancels them.
    void startLoadContext() { _load_context = std::make_unique<QObject>(); }
    void endLoadContext() { _load_context.reset(); }
    QObject* loadContext() const { return _load_context.get(); }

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
    bool writeBandwidthIdx(quint8 index) const;

    quint8 _bandwidth_idx = 0;
    std::unique_ptr<QObject> _load_context;
    QMetaObject::Connection _slicer_connection;
};

} // namespace ZData::Abstract
