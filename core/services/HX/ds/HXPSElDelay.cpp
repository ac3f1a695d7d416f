/*
 * Supplies the shared electrical delay step with the two-port data scan state, taken from the HX
 * preset or from the given services.
 */
#include "core/services/HX/ds/HXPSElDelay.h"

#include "core/services/HX/ds/IHXDataScanState.h"
#include "core/services/HX/ds/THXStepServices.h"

namespace ZData::HX::DS {

HXPSElDelay::HXPSElDelay() : HXPSElDelay(THXStepServices::presetDataScan()) {}

HXPSElDelay::HXPSElDelay(const THXStepServices& services) : HXPSElDelay(services.hx_ds) {}

HXPSElDelay::HXPSElDelay(IHXDataScanState* hx_ds) : AElDelayStep(hx_ds, "(_hx_ds) != nullptr") {}

} // namespace ZData::HX::DS
