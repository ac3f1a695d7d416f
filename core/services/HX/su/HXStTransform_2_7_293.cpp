/*
 * Logs the step, then moves the profile's keys through the shared module-key transform.
 */
#include "core/services/HX/su/HXStTransform_2_7_293.h"

namespace ZCore::HX::SU {

quint16 HXStTransform_2_7_293::transform(ZSettings* settings)
{
    logStep("ZCore::HX::SU::HXStTransform_2_7_293::transform");
    return transformModuleKeys(settings);
}

} // namespace ZCore::HX::SU
