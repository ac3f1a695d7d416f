#pragma once

#include "core/common/IInitializable.h"
#include "core/common/TSingleton.h"
#include "core/managers/dm/TSerialPortConfig.h"

#include <QObject>
#include <QSerialPort>

namespace ZData::DM {

// The USB serial port of the connected instrument. Opens and closes it, announces every step of its
// life, hands the received bytes to the message manager and turns the errors of a vanished device into
// signalLost. Frames are written by the device manager straight into port().
class SerialPort : public QObject, public ZCore::TSingleton<SerialPort>, public ZCore::IInitializable {
    Q_OBJECT
    friend class ZCore::TSingleton<SerialPort>;

public:
    static constexpr int OPENED_DELAY_MS = 150;

    ~SerialPort() override;

    QString tag() const override;
    bool init() override;

    // Closes (announced), announces the opening and opens; signalOpened follows after the opened delay.
    // False when the port did not open; its error report then reaches slotErrorOccurred.
    bool open(bool apply_settings);
    // Opens unless the port enumeration lists the configured port as busy; a busy port with a known device id
    // is waited for by the connection manager's reconnection.
    void openWhenFree(const QString& device_id);
    void close(bool announce);

    TSerialPortConfig& config() { return _settings; }
    QSerialPort& port() { return _port; }

    // "QSerialPort::ResourceError" and the like, for log lines.
    static QString errorName(QSerialPort::SerialPortError error);

    void setOpenedDelay(int ms) { _opened_delay_ms = ms; }

signals:
    void signalOpening();
    void signalOpened();
    void signalClosing();
    void signalClosed();
    void signalLost();

public slots:
    void slotReadData();
    void slotErrorOccurred(QSerialPort::SerialPortError error);

private:
    SerialPort();

    void finishOpening();
    bool isLoss(QSerialPort::SerialPortError error);

    QSerialPort _port;
    TSerialPortConfig _settings;
    int _opened_delay_ms = OPENED_DELAY_MS;
    // Counts openings, so that the opened announcement of an opening that was closed again is dropped.
    quint64 _open_generation = 0;
};

} // namespace ZData::DM
