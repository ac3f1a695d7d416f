/*
 * Formats the serial settings as a multi-line block for the log. Enum settings appear as integer
 * values, not names.
 */
#include "core/managers/dm/TSerialPortConfig.h"

namespace ZData::DM {

QString TSerialPortConfig::toString() const
{
    return QStringLiteral(
               "\nPort name: %1\nBaud rate: %2\nData bits: %3\nParity:    %4\nStop bits: %5\nFlow:      %6\n")
        .arg(port_name)
        .arg(baud_rate)
        .arg(int(data_bits))
        .arg(int(parity))
        .arg(int(stop_bits))
        .arg(int(flow_control));
}

} // namespace ZData::DM
