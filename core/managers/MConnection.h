#pragma once

#include "core/common/IInitializable.h"
#include "core/common/TSingleton.h"
#include "core/managers/dmi/IDDeviceInfo.h"

#include <QObject>
#include <QString>
#include <QTimer>

namespace ZData {

// Keeps the link to the instrument alive and restores it after a loss: a keep-alive goes out while the
// command queue is idle, the instrument last connected is remembered, and a lost (or busy) serial port
// is waited for until that instrument is identified again on some port, which is then opened.
class MConnection : public QObject, public ZCore::TSingleton<MConnection>, public ZCore::IInitializable {
    Q_OBJECT
    friend class ZCore::TSingleton<MConnection>;

public:
    static constexpr int KEEP_ALIVE_INTERVAL_MS = 500;
    static constexpr int RECONNECT_TIMEOUT_MS = 60000;

    QString tag() const override;
    bool init() override;

    // Waits for the instrument with that id to be identified again and opens its port. With keep waiting,
    // an attempt that times out starts over instead of giving up.
    void initReconnect(const QString& device_id, bool keep_waiting);
    // Ends any waiting; the identification keeps scanning.
    void stopReconnect();
    void setAutoReconnect(bool enabled);
    void setAutoReconnectEnabled(bool enabled) { setAutoReconnect(enabled); }

    const QString& rememberedDeviceId() const { return _device_id; }
    bool keepWaiting() const { return _keep_waiting; }
    bool isAutoReconnectEnabled() const { return _auto_reconnect_enabled; }
    bool isWaiting() const { return _reconnect_timer.isActive(); }
    bool isKeepAliveActive() const { return _keep_alive_timer.isActive(); }

    void setKeepAliveInterval(int ms);
    void setReconnectTimeout(int ms);

signals:
    void signalReconnecting();
    void signalFailedToReconnect();

public slots:
    void slotStartKeepAlive();
    void slotStopKeepAlive();
    void slotKeepAliveTimeout();
    void slotInitReconnect();
    void slotIdentifiedDevice(ZData::DMI::IDDeviceInfo device_info);
    void slotPortOpened();
    void slotDeviceStartupFinished();
    void slotReconnectTimeout();

private:
    MConnection();

    void showWarning(const char* text_id) const;

    QTimer _keep_alive_timer;
    QString _device_id;
    QTimer _reconnect_timer;
    bool _auto_reconnect_enabled = true;
    bool _keep_waiting = false;
    int _keep_alive_interval_ms = KEEP_ALIVE_INTERVAL_MS;
    int _reconnect_timeout_ms = RECONNECT_TIMEOUT_MS;
};

} // namespace ZData
