#pragma once

#include <QSerialPort>
#include <QString>

namespace ZData::DM {

// Settings applied to the instrument's serial port on every open. Only the port name changes at run
// time.
struct TSerialPortConfig {
    QString port_name;
    qint32 baud_rate = 115200;
    QSerialPort::DataBits data_bits = QSerialPort::Data8;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::StopBits stop_bits = QSerialPort::OneStop;
    QSerialPort::FlowControl flow_control = QSerialPort::NoFlowControl;

    QString toString() const;
};

} // namespace ZData::DM
