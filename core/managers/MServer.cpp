#include "core/managers/MServer.h"

namespace ZData {

QString MServer::tag() const
{
    return QStringLiteral("MServer");
}

bool MServer::init()
{
    return true;
}

} // namespace ZData
