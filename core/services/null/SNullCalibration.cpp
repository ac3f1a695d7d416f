/*
 * Null calibration singleton: the constructor runs its own unloadResources, and tag returns the
 * fixed service name.
 */
#include "core/services/null/SNullCalibration.h"

namespace ZData::NullImpl {

SNullCalibration::SNullCalibration()
{
    SNullCalibration::unloadResources();
}

QString SNullCalibration::tag() const
{
    return QStringLiteral("SNullCalibration");
}

} // namespace ZData::NullImpl
