/*
 * Settings upgrade step from 2.6.208 to 2.7.293. It only adds a log line naming itself, then hands
 * the settings to the base transform.
 */
#include "core/services/TQ/su/TQStTransform_2_6_208.h"

#include "core/services/abstract/su/StVersions.h"

namespace ZCore::TQ::SU {

using namespace ZCore::Abstract::SU;

TQStTransform_2_6_208::TQStTransform_2_6_208() : AStTransform(StVersions::v2_6_208(), StVersions::v2_7_293())
{
}

quint16 TQStTransform_2_6_208::transform(ZSettings* settings)
{
    logStep("ZCore::TQ::SU::TQStTransform_2_6_208::transform");
    return AStTransform::transform(settings);
}

} // namespace ZCore::TQ::SU
