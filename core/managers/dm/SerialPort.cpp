#include "core/managers/dm/SerialPort.h"

namespace ZData::DM {

QString SerialPort::tag() const
{
    return QStringLiteral("SerialPort");
}

bool SerialPort::init()
{
    return true;
}

} // namespace ZData::DM
