#include "core/managers/dm/TcpLink.h"

namespace ZData::DM {

QString TcpLink::tag() const
{
    return QStringLiteral("TcpLink[%1]").arg(QString());
}

bool TcpLink::init()
{
    return true;
}

bool TcpLink::isOpen() const
{
    return false;
}

qint64 TcpLink::write(const QByteArray& frame)
{
    Q_UNUSED(frame)
    return -1;
}

void TcpLink::setTimeout(quint32 ms)
{
    Q_UNUSED(ms)
}

void TcpLink::close() {}

} // namespace ZData::DM
