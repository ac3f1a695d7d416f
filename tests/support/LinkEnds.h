#pragma once

#include "core/managers/MConnection.h"
#include "core/managers/dm/SerialPort.h"
#include "core/managers/dm/TcpLink.h"

#include <QTest>

namespace TqsTest::LinkEnds {

// The ways the instrument's link ends, as the link managers announce them.
enum Way { SERIAL_CLOSED, TCP_CLOSED, TCP_LOST, RECONNECTING };

// One row a way, in the column "link_end".
inline void addRows()
{
    QTest::addColumn<int>("link_end");
    QTest::newRow("serial port closed") << int(SERIAL_CLOSED);
    QTest::newRow("TCP link closed") << int(TCP_CLOSED);
    QTest::newRow("TCP link lost") << int(TCP_LOST);
    QTest::newRow("reconnecting") << int(RECONNECTING);
}

inline void end(int way)
{
    switch (way) {
    case SERIAL_CLOSED:
        emit ZData::DM::SerialPort::instance().signalClosed();
        break;
    case TCP_CLOSED:
        emit ZData::DM::TcpLink::instance().signalClosed();
        break;
    case TCP_LOST:
        emit ZData::DM::TcpLink::instance().signalLost();
        break;
    default:
        emit ZData::MConnection::instance().signalReconnecting();
        break;
    }
}

} // namespace TqsTest::LinkEnds
