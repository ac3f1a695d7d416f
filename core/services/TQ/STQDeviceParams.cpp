/*
 * Constructs the reflectometer's device-parameters singleton in its unloaded state and gives it
 * its log tag.
 */
#include "core/services/TQ/STQDeviceParams.h"

namespace ZData::TQ {

STQDeviceParams::STQDeviceParams() : ASVectorDeviceParams("ZData::TQ::STQDeviceParams")
{
    STQDeviceParams::unloadResources();
}

STQDeviceParams::~STQDeviceParams() = default;

QString STQDeviceParams::tag() const
{
    return QStringLiteral("STQDeviceParams");
}

} // namespace ZData::TQ
