/*
 * Settings upgrade step that logs itself and runs the base module-key transform; a missing first
 * chart only trips an assertion.
 */
#include "core/services/TQ/su/TQStTransform_2_7_293.h"

#include "core/common/ZAssert.h"

namespace ZCore::TQ::SU {

quint16 TQStTransform_2_7_293::transform(ZSettings* settings)
{
    logStep("ZCore::TQ::SU::TQStTransform_2_7_293::transform");
    return transformModuleKeys(settings);
}

void TQStTransform_2_7_293::reportMissingFirstChart() const
{
    Z_ASSERT(false);
}

} // namespace ZCore::TQ::SU
