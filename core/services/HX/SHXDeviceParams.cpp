/*
 * Gives the two-port device parameters singleton its tag and starts it unloaded through
 * unloadResources in the constructor.
 */
#include "core/services/HX/SHXDeviceParams.h"

namespace ZData::HX {

SHXDeviceParams::SHXDeviceParams() : ASVectorDeviceParams("ZData::HX::SHXDeviceParams")
{
    SHXDeviceParams::unloadResources();
}

SHXDeviceParams::~SHXDeviceParams() = default;

QString SHXDeviceParams::tag() const
{
    return QStringLiteral("SHXDeviceParams");
}

} // namespace ZData::HX
