#include "core/managers/MServer.h"

#include "core/common/TVersion.h"

namespace ZData {

QString MServer::tag() const
{
    return QStringLiteral("MServer");
}

bool MServer::init()
{
    return true;
}

void MServer::requestActualVersion() {}

void MServer::requestUpdate() {}

void MServer::sendActualVersion(const ZCore::TVersion& version)
{
    Q_UNUSED(version)
}

} // namespace ZData
