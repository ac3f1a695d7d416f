#pragma once

#include "core/common/IInitializable.h"
#include "core/common/ObjectPool.h"
#include "core/common/TSingleton.h"
#include "core/managers/dm/TPortInfo.h"
#include "core/managers/dmi/IDDeviceInfo.h"
#include "core/managers/dmi/SerialDeviceID.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QVector>
#include <memory>

namespace ZData {

// Scans the serial ports that look like the instrument's and are free, identifies each in parallel
// (device ID, then firmware version), remembers every instrument by its device ID and announces it;
// an instrument missing from a whole scan round is announced removed.
class MDeviceID : public QObject, public ZCore::TSingleton<MDeviceID>, public ZCore::IInitializable {
    Q_OBJECT
    friend class ZCore::TSingleton<MDeviceID>;

public:
    static constexpr int SCAN_INTERVAL_MS = 2000;
    static constexpr int REPLY_TIMEOUT_MS = 1800;
    static constexpr int MAX_DEVICES = 10;

    ~MDeviceID() override;

    QString tag() const override;
    bool init() override;

    // Enables scanning, (re)starts the scan timer and scans at once.
    void startScan();
    // Disables scanning, stops the timer and abandons every run.
    void stopScan();
    // The remembered record for that device ID, or a fresh one.
    DMI::IDDeviceInfo identifiedDevice(const QString& device_id) const;

    // Whether the port passes the filters of the instrument's USB identity and is free.
    bool isCandidate(const ZData::DM::TPortInfo& port) const;

    bool isScanning() const { return _scanning_enabled; }
    bool isScanTimerActive() const { return _scan_timer.isActive(); }
    void setScanInterval(int ms) { _scan_timer.setInterval(ms); }
    void setReplyTimeout(int ms);

signals:
    void signalPerformingScan();
    void signalRemovingDevice(ZData::DMI::IDDeviceInfo device_info);
    void signalIdentifiedDevice(ZData::DMI::IDDeviceInfo device_info);

public slots:
    void slotPerformScan();
    void slotGotResult(ZData::DMI::SerialDeviceID::EResult result);
    void slotSerialPortOpened();
    void slotSerialPortClosed();

private:
    MDeviceID();

    void initSerialFilters();
    void initScan();
    void removeLostDevices();
    QList<ZData::DM::TPortInfo> candidatePorts() const;
    void rescanNow();

    // Vendor id in the low half, product id in the high half.
    QVector<quint32> _usb_id_filters;
    QStringList _manufacturer_filters;
    QTimer _scan_timer;
    bool _scanning_enabled = true;
    std::unique_ptr<ZCore::ObjectPool<DMI::SerialDeviceID>> _pool;
    QHash<QString, DMI::IDDeviceInfo> _identified_devices;
};

} // namespace ZData
