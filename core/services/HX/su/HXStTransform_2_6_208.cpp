/*
 * Settings step from 2.6.208 to 2.7.293: it logs its name and leaves the work to the shared
 * transform.
 */
#include "core/services/HX/su/HXStTransform_2_6_208.h"

#include "core/services/abstract/su/StVersions.h"

namespace ZCore::HX::SU {

using namespace ZCore::Abstract::SU;

HXStTransform_2_6_208::HXStTransform_2_6_208() : AStTransform(StVersions::v2_6_208(), StVersions::v2_7_293())
{
}

quint16 HXStTransform_2_6_208::transform(ZSettings* settings)
{
    logStep("ZCore::HX::SU::HXStTransform_2_6_208::transform");
    return AStTransform::transform(settings);
}

} // namespace ZCore::HX::SU
