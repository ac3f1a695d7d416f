#include "core/managers/MConnection.h"

namespace ZData {

QString MConnection::tag() const
{
    return QStringLiteral("MConnection");
}

bool MConnection::init()
{
    return true;
}

} // namespace ZData
