#include "core/managers/MDevice.h"

namespace ZData {

QString MDevice::tag() const
{
    return QStringLiteral("MDevice");
}

bool MDevice::init()
{
    return true;
}

} // namespace ZData
