#include "core/managers/MConnection.h"

#include "core/common/DeferredBox.h"
#include "core/common/Utility.h"
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MDevice.h"
#include "core/managers/dm/CommandQueue.h"
#include "core/managers/dm/EDeviceCommands.h"
#include "core/managers/dm/SerialPort.h"
#include "core/managers/dmi/MDeviceID.h"

namespace ZData {

using DM::CommandQueue;
using DM::SerialPort;

MConnection::MConnection()
{
    // Set here as well as in init, so that a caller before init never meets a zero-interval timer.
    _keep_alive_timer.setInterval(_keep_alive_interval_ms);
    _reconnect_timer.setInterval(_reconnect_timeout_ms);
    _reconnect_timer.setSingleShot(true);
}

QString MConnection::tag() const
{
    return QStringLiteral("MConnection");
}

bool MConnection::init()
{
    ZCore::Utility::logStep(tag(), "ZData::MConnection::init");
    auto& queue = CommandQueue::instance();
    auto& serial = SerialPort::instance();
    const auto unique = Qt::UniqueConnection;

    _keep_alive_timer.setInterval(_keep_alive_interval_ms);
    _keep_alive_timer.setSingleShot(false);
    connect(&_keep_alive_timer, &QTimer::timeout, this, &MConnection::slotKeepAliveTimeout, unique);
    connect(&queue, &CommandQueue::signalPushedNewCommand, this, &MConnection::slotStopKeepAlive, unique);
    connect(&serial, &SerialPort::signalClosed, this, &MConnection::slotStopKeepAlive, unique);
    connect(&serial, &SerialPort::signalLost, this, &MConnection::slotStopKeepAlive, unique);
    connect(&queue, &CommandQueue::signalBecameEmpty, this, &MConnection::slotStartKeepAlive, unique);

    _reconnect_timer.setInterval(_reconnect_timeout_ms);
    _reconnect_timer.setSingleShot(true);
    connect(&_reconnect_timer, &QTimer::timeout, this, &MConnection::slotReconnectTimeout, unique);
    // The first listener of "opened": the id it takes from the device manager is still the previous one's.
    connect(&serial, &SerialPort::signalOpened, this, &MConnection::slotPortOpened, unique);
    // After the keep-alive stop above: a lost port first stops the keep-alive, then waits for the device.
    connect(&serial, &SerialPort::signalLost, this, &MConnection::slotInitReconnect, unique);
    connect(&MDevice::instance(), &MDevice::signalStartupFinished, this,
            &MConnection::slotDeviceStartupFinished, unique);
    return true;
}

void MConnection::setKeepAliveInterval(int ms)
{
    _keep_alive_interval_ms = ms;
    _keep_alive_timer.setInterval(ms);
}

void MConnection::setReconnectTimeout(int ms)
{
    _reconnect_timeout_ms = ms;
    _reconnect_timer.setInterval(ms);
}

void MConnection::setAutoReconnect(bool enabled)
{
    _auto_reconnect_enabled = enabled;
}

// ---- keep-alive ----

void MConnection::slotStartKeepAlive()
{
    _keep_alive_timer.start();
}

void MConnection::slotStopKeepAlive()
{
    _keep_alive_timer.stop();
}

void MConnection::slotKeepAliveTimeout()
{
    if (ZCore::AppConfigurator::instance().activeDeviceClass() == EDeviceClasses::DEFAULT)
        return;
    MDevice::instance().sendNoReply(cmdCode(EDeviceCommands::KEEP_ALIVE), QByteArray(), 0);
}

// ---- reconnection ----

void MConnection::initReconnect(const QString& device_id, bool keep_waiting)
{
    if (device_id.isEmpty()) {
        ZCore::Utility::logLine(tag(), QtWarningMsg,
                                QStringLiteral(">> tried to init reconnect using empty device id"));
        return;
    }
    _device_id = device_id;
    _keep_waiting = keep_waiting;
    slotInitReconnect();
}

void MConnection::slotInitReconnect()
{
    if (!_auto_reconnect_enabled)
        return;
    if (_device_id.isEmpty()) {
        //% "can't init auto-reconnect: last used device ID is undefined.\nPlease, connect it manually later."
        showWarning(QT_TRID_NOOP("wb_err_autoreconnect_cannot_init"));
        return;
    }
    ZCore::Utility::logLine(tag(), QtInfoMsg,
                            QStringLiteral(">> init auto-reconnect for device: ") + _device_id);
    connect(&MDeviceID::instance(), &MDeviceID::signalIdentifiedDevice, this,
            &MConnection::slotIdentifiedDevice, Qt::UniqueConnection);
    MDeviceID::instance().startScan();
    _reconnect_timer.start();
    emit signalReconnecting();
}

void MConnection::slotIdentifiedDevice(DMI::IDDeviceInfo device_info)
{
    if (device_info.device_id.isEmpty() || device_info.device_id != _device_id)
        return;
    // The reconnect timer runs on until the port announces itself opened.
    auto& serial = SerialPort::instance();
    serial.config().port_name = device_info.port_name;
    serial.open(true);
}

void MConnection::slotPortOpened()
{
    stopReconnect();
    _auto_reconnect_enabled = true;
    // The device manager clears its record only when its own start-up begins, after this slot.
    const QString& id = MDevice::instance().deviceInfo().id;
    if (id.isEmpty()) {
        ZCore::Utility::logLine(tag(), QtWarningMsg,
                                QStringLiteral(">> port opened, but device id is empty"));
        return;
    }
    _device_id = id;
}

void MConnection::slotDeviceStartupFinished()
{
    const QString& id = MDevice::instance().deviceInfo().id;
    if (id.isEmpty()) {
        ZCore::Utility::logLine(tag(), QtWarningMsg,
                                QStringLiteral(">> startup finished, but device id is empty"));
        return;
    }
    _device_id = id;
    ZCore::Utility::logLine(tag(), QtDebugMsg, QStringLiteral(">> remembered connected device id: ") + id);
}

void MConnection::stopReconnect()
{
    _device_id.clear();
    _keep_waiting = false;
    disconnect(&MDeviceID::instance(), &MDeviceID::signalIdentifiedDevice, this,
               &MConnection::slotIdentifiedDevice);
    _reconnect_timer.stop();
}

void MConnection::slotReconnectTimeout()
{
    if (_keep_waiting) {
        ZCore::Utility::logLine(
            tag(), QtWarningMsg,
            QStringLiteral(">> auto-reconnect attempt timed out; continuing to wait for device: ") +
                _device_id);
        MDeviceID::instance().startScan();
        _reconnect_timer.start();
        return;
    }
    stopReconnect();
    _auto_reconnect_enabled = false;
    emit signalFailedToReconnect();
    //% "couldn't auto-reconnect to device.\nPlease, connect it manually later."
    showWarning(QT_TRID_NOOP("wb_err_autoreconnect_failed"));
}

void MConnection::showWarning(const char* text_id) const
{
    // Called from the link's and the reconnect timer's handlers: the box opens after they return.
    ZCore::DeferredBox::warning(tag() + QStringLiteral(" >> ") + qtTrId(text_id));
}

} // namespace ZData
