/*
 * Null device parameters singleton: the constructor runs its own unloadResources, and
 * parseDeviceParam returns a default-constructed TParsedParam for every key.
 */
#include "core/services/null/SNullDeviceParams.h"

namespace ZData::NullImpl {

SNullDeviceParams::SNullDeviceParams()
{
    SNullDeviceParams::unloadResources();
}

QString SNullDeviceParams::tag() const
{
    return QStringLiteral("SNullDeviceParams");
}

TParsedParam SNullDeviceParams::parseDeviceParam(const QStringRef& key, const QVector<QStringRef>& values)
{
    // Key and values are not looked at, so every entry gives the same result.
    Q_UNUSED(key)
    Q_UNUSED(values)
    return TParsedParam{};
}

} // namespace ZData::NullImpl
