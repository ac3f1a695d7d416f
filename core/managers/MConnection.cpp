#include "core/managers/MConnection.h"

#include "core/common/Utility.h"

namespace ZData {

QString MConnection::tag() const
{
    return QStringLiteral("MConnection");
}

bool MConnection::init()
{
    return true;
}

void MConnection::initReconnect(const QString& device_id, bool keep_waiting)
{
    if (device_id.isEmpty()) {
        ZCore::Utility::logLine(tag(), QtWarningMsg,
                                QStringLiteral(">> tried to init reconnect using empty device id"));
        return;
    }
    _device_id = device_id;
    _keep_waiting = keep_waiting;
}

} // namespace ZData
