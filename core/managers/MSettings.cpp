#include "core/managers/MSettings.h"

namespace ZCore {

const TVersion& MSettings::appVersion()
{
    static const TVersion version{QStringLiteral("2.11.10")};
    return version;
}

} // namespace ZCore
