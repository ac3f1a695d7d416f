/*
 * Upgrades settings from 2.6.208 to 2.7.293 with the base transform's work alone, adding only a
 * log step.
 */
#include "core/services/default/su/DefStTransform_2_6_208.h"

#include "core/services/abstract/su/StVersions.h"

namespace ZCore::Default::SU {

using namespace ZCore::Abstract::SU;

DefStTransform_2_6_208::DefStTransform_2_6_208()
    : AStTransform(StVersions::v2_6_208(), StVersions::v2_7_293())
{
}

quint16 DefStTransform_2_6_208::transform(ZSettings* settings)
{
    logStep("ZCore::Default::SU::DefStTransform_2_6_208::transform");
    return AStTransform::transform(settings);
}

} // namespace ZCore::Default::SU
