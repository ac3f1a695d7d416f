/*
 * Migrates settings from version 2.9.82 straight to the latest: the transform logs its step and
 * leaves all the work to the base transform, which receives both versions at construction.
 */
#include "core/services/kmo/su/KMOStTransform_2_9_82.h"

#include "core/services/abstract/su/StVersions.h"

namespace ZCore::KMO::SU {

using namespace ZCore::Abstract::SU;

KMOStTransform_2_9_82::KMOStTransform_2_9_82() : AStTransform(StVersions::v2_9_82(), StVersions::latest()) {}

quint16 KMOStTransform_2_9_82::transform(ZSettings* settings)
{
    logStep("ZCore::KMO::SU::KMOStTransform_2_9_82::transform");
    return AStTransform::transform(settings);
}

} // namespace ZCore::KMO::SU
