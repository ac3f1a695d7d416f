/*
 * Null data scan singleton: the constructor runs its own unloadResources, and tag returns the
 * fixed name.
 */
#include "core/services/null/SNullDataScan.h"

namespace ZData::NullImpl {

SNullDataScan::SNullDataScan()
{
    SNullDataScan::unloadResources();
}

QString SNullDataScan::tag() const
{
    return QStringLiteral("SNullDataScan");
}

} // namespace ZData::NullImpl
