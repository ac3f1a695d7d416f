/*
 * Null traces singleton: the constructor runs its own unloadResources, and tag returns its name.
 */
#include "core/services/null/SNullTraces.h"

namespace ZData::NullImpl {

SNullTraces::SNullTraces()
{
    SNullTraces::unloadResources();
}

QString SNullTraces::tag() const
{
    return QStringLiteral("SNullTraces");
}

} // namespace ZData::NullImpl
