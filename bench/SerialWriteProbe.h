#pragma once

#include "core/managers/dm/SerialPort.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QSerialPort>
#include <functional>
#include <memory>
#include <utility>

namespace TqsBench {

// Tells when bytes written to a serial port have left it for the line. The port announces bytesWritten only
// at its next write notification, after whatever else that turn of the event loop runs; the probe instead
// looks at the port's buffer before every event the application handles and reports the first event that
// finds the buffer emptied.
class SerialWriteProbe : public QObject {
public:
    SerialWriteProbe(const QSerialPort& port, std::function<void()> on_written)
        : _port(port), _on_written(std::move(on_written))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    ~SerialWriteProbe() override { QCoreApplication::instance()->removeEventFilter(this); }

    bool eventFilter(QObject* /*watched*/, QEvent* /*event*/) override
    {
        const bool buffered = _port.bytesToWrite() > 0;
        if (!_buffered && buffered)
            _held.start();
        if (_buffered && !buffered) {
            _held_ns = _held.nsecsElapsed();
            _on_written();
        }
        _buffered = buffered;
        return false;
    }

    // How long the bytes reported last were held in the port's buffer: from the first event that found them
    // there to the first that found them gone, the part of the gap a write at once would save at least.
    qint64 heldNs() const { return _held_ns; }

private:
    const QSerialPort& _port;
    std::function<void()> _on_written;
    bool _buffered = false;
    QElapsedTimer _held;
    qint64 _held_ns = -1;
};

// A probe of the application's serial port, as the written watch of a reply-gap measurement.
inline std::unique_ptr<QObject> watchSerialPort(std::function<void()> on_written)
{
    return std::make_unique<SerialWriteProbe>(ZData::DM::SerialPort::instance().port(),
                                              std::move(on_written));
}

} // namespace TqsBench
