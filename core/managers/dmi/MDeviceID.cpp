#include "core/managers/dmi/MDeviceID.h"

namespace ZData {

QString MDeviceID::tag() const
{
    return QStringLiteral("MDeviceID");
}

bool MDeviceID::init()
{
    return true;
}

} // namespace ZData
