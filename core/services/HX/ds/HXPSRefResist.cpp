/*
 * Supplies the shared reference resistance step with the two-port data scan state, taken from the
 * HX preset by default or from the given services.
 */
#include "core/services/HX/ds/HXPSRefResist.h"

#include "core/services/HX/ds/IHXDataScanState.h"
#include "core/services/HX/ds/THXStepServices.h"

namespace ZData::HX::DS {

HXPSRefResist::HXPSRefResist() : HXPSRefResist(THXStepServices::presetDataScan()) {}

HXPSRefResist::HXPSRefResist(const THXStepServices& services) : HXPSRefResist(services.hx_ds) {}

HXPSRefResist::HXPSRefResist(IHXDataScanState* hx_ds) : ARefResistStep(hx_ds, "(_hx_ds) != nullptr") {}

} // namespace ZData::HX::DS
