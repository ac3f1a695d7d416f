/*
 * Drives the instrument's serial port through its life. open applies the settings and opens the
 * port. A delayed timer, checked against an opening counter, then clears the buffers, resets the
 * shared frame index and emits signalOpened. Received bytes go straight to the message manager.
 * Errors close the port and raise signalLost when they mean the device vanished. close bumps the
 * counter, so an opened announcement still pending for an earlier opening is dropped. init must
 * run first, since it makes the port's connections.
 */
#include "core/managers/dm/SerialPort.h"

#include "core/common/EnumPrinter.h"
#include "core/common/Utility.h"
#include "core/common/ZAssert.h"
#include "core/managers/MConnection.h"
#include "core/managers/MDeviceMessage.h"
#include "core/managers/dm/IPortEnumerator.h"
#include "core/managers/dm/TCommandHeader.h"

#include <QMetaEnum>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <poll.h>
#endif

namespace ZData::DM {

QString SerialPort::errorName(QSerialPort::SerialPortError error)
{
    const QMetaEnum meta = QMetaEnum::fromType<QSerialPort::SerialPortError>();
    const char* key = meta.valueToKey(error);
    // valueToKey gives null for a number outside the enum, and the raw number is logged instead.
    return key ? QStringLiteral("QSerialPort::") + QLatin1String(key) : QString::number(int(error));
}

SerialPort::SerialPort() = default;

SerialPort::~SerialPort()
{
    // The port closes as a member, after this object has stopped being a SerialPort.
    _port.disconnect(this);
}

QString SerialPort::tag() const
{
    return QStringLiteral("SerialPort");
}

bool SerialPort::init()
{
    ZCore::Utility::logStep(tag(), "ZData::DM::SerialPort::init");
    // UniqueConnection lets init run more than once without each signal being handled twice.
    connect(&_port, &QSerialPort::readyRead, this, &SerialPort::slotReadData, Qt::UniqueConnection);
    connect(&_port, &QSerialPort::errorOccurred, this, &SerialPort::slotErrorOccurred, Qt::UniqueConnection);
    return true;
}

bool SerialPort::open(bool apply_settings)
{
    // Closing first, announced, means every open starts from a closed port. signalClosing goes out
    // even when the port was already shut; only the closing steps themselves are skipped then.
    close(true);
    emit signalOpening();

    if (apply_settings) {
        ZCore::Utility::logLine(tag(), QtInfoMsg,
                                QStringLiteral(">> updated config: ") + _settings.toString());
        _port.setPortName(_settings.port_name);
        _port.setBaudRate(_settings.baud_rate, QSerialPort::AllDirections);
        _port.setDataBits(_settings.data_bits);
        _port.setParity(_settings.parity);
        _port.setStopBits(_settings.stop_bits);
        _port.setFlowControl(_settings.flow_control);
    }

    if (!_port.open(QIODevice::ReadWrite))
        return false;

    const quint64 generation = ++_open_generation;
    // Worked case with the default 150 ms: an open takes generation 1, and a close 100 ms later
    // bumps it to 2. When the timer fires it finds 1 != 2 and announces nothing.
    QTimer::singleShot(_opened_delay_ms, this, [this, generation] {
        // A port closed or reopened meanwhile announces nothing for this opening.
        if (generation == _open_generation && _port.isOpen())
            finishOpening();
    });
    return true;
}

void SerialPort::finishOpening()
{
    // Discards whatever was buffered in either direction during the settle delay, before the
    // session starts.
    _port.clear(QSerialPort::AllDirections);
    ZCore::Utility::logLine(tag(), QtInfoMsg, QStringLiteral(">> opened"));
    // stamp increments before use, so after this reset to 0xFFFF the first frame of the session
    // wraps to index 0.
    ZData::TCommandHeader::resetFrameIndex();
    ZCore::Utility::logLine(tag(), QtInfoMsg,
                            QStringLiteral("===================================================="));
    ZCore::Utility::logLine(tag(), QtInfoMsg, QStringLiteral("               Started new session"));
    ZCore::Utility::logLine(tag(), QtInfoMsg,
                            QStringLiteral("===================================================="));
    emit signalOpened();
}

void SerialPort::openWhenFree(const QString& device_id)
{
    // An unlisted port gives a null record whose busy is false, so it is still opened. Any failure
    // then arrives through slotErrorOccurred.
    if (!IPortEnumerator::current().find(_settings.port_name).busy) {
        open(true);
        return;
    }
    if (device_id.isEmpty()) {
        ZCore::Utility::logLine(tag(), QtWarningMsg,
                                QStringLiteral(">> port is busy, but given device id is empty"));
        return;
    }
    ZCore::Utility::logLine(
        tag(), QtWarningMsg,
        QStringLiteral(">> tried to open port when it is busy. Waiting for port using auto-reconnect.."));
    ZData::MConnection::instance().initReconnect(device_id, false);
}

void SerialPort::close(bool announce)
{
    if (announce)
        emit signalClosing();
    if (!_port.isOpen())
        return;
    // Bumped before closing, so a pending opened announcement for this opening is cancelled.
    ++_open_generation;
    _port.close();
    ZCore::Utility::logLine(tag(), QtInfoMsg, QStringLiteral(">> closed"));
    emit signalClosed();
}

void SerialPort::slotReadData()
{
    const QByteArray bytes = _port.readAll();
    const qint64 bytes_left = _port.bytesAvailable();
    Z_ASSERT(bytes_left == 0);
    if (!bytes.isEmpty())
        ZData::MDeviceMessage::instance().processData(bytes);
}

void SerialPort::slotErrorOccurred(QSerialPort::SerialPortError error)
{
    // NoError carries no failure and must not close the port.
    if (error == QSerialPort::NoError)
        return;
    // Decided before closing: closing drops the line whose state tells a hang-up.
    const bool lost = isLoss(error);
    close(true);
    ZCore::Utility::logLine(tag(), QtWarningMsg,
                            QStringLiteral(">> error: ") + errorName(_port.error()) +
                                QStringLiteral("\nDetails: ") + _port.errorString());
    if (lost)
        emit signalLost();
}

// Decides whether an error means the device is gone. Missing-device, permission, resource and
// unknown errors always count. A read error counts only when the descriptor reports a hang-up.
bool SerialPort::isLoss(QSerialPort::SerialPortError error)
{
    switch (error) {
    case QSerialPort::DeviceNotFoundError:
    case QSerialPort::PermissionError:
    case QSerialPort::ResourceError:
    case QSerialPort::UnknownError:
        return true;
    case QSerialPort::ReadError: {
        // A line whose other end went away reads end-of-file, which Qt reports as a read error
        // (and keeps reporting while the port stays open); a hung-up line is a lost device.
#ifdef Q_OS_UNIX
        if (!_port.isOpen() || _port.handle() < 0)
            return false;
        pollfd fd{int(_port.handle()), POLLIN, 0};
        // The zero-timeout poll only inspects the descriptor without waiting. Hang-up, error or
        // invalid-descriptor bits in revents mark the far end as gone; plain readable data does
        // not.
        return ::poll(&fd, 1, 0) > 0 && (fd.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
#else
        // Without poll, a read error never counts as a lost device.
        return false;
#endif
    }
    default:
        return false;
    }
}

} // namespace ZData::DM
