/*
 * The named profile versions. Each is built once, on the first call, and returned by reference.
 */
#include "core/services/abstract/su/StVersions.h"

namespace ZCore::Abstract::SU::StVersions {

// Function-local constants: safe to use from any other static initialiser.

const TVersion& latest()
{
    // Built without version text. AStTransform::tag prints a target that is failed like this one
    // as "latest".
    static const TVersion value{QString()};
    return value;
}

const TVersion& v2_6_208()
{
    static const TVersion value{QStringLiteral("2.6.208")};
    return value;
}

const TVersion& v2_7_293()
{
    static const TVersion value{QStringLiteral("2.7.293")};
    return value;
}

const TVersion& v2_8_209()
{
    static const TVersion value{QStringLiteral("2.8.209")};
    return value;
}

const TVersion& v2_9_82()
{
    static const TVersion value{QStringLiteral("2.9.82")};
    return value;
}

} // namespace ZCore::Abstract::SU::StVersions
