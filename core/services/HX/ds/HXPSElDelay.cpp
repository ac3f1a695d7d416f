#include "core/services/HX/ds/HXPSElDelay.h"

#include "core/common/ZAssert.h"
#include "core/services/HX/ds/IHXDataScanState.h"
#include "core/services/HX/ds/THXStepServices.h"
#include "core/services/abstract/ds/ScanCorrection.h"

namespace ZData::HX::DS {

HXPSElDelay::HXPSElDelay() : HXPSElDelay(THXStepServices::presetDataScan()) {}

HXPSElDelay::HXPSElDelay(IHXDataScanState* hx_ds) : _hx_ds(hx_ds)
{
    Z_ASSERT((_hx_ds) != nullptr);
}

void HXPSElDelay::execute(QVector<TScanPoint>& data)
{
    if (_hx_ds)
        ZData::DS::ScanCorrection::applyElectricalDelay(data, _hx_ds->getElDelayValue());
}

} // namespace ZData::HX::DS
