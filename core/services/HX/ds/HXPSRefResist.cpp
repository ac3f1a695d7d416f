#include "core/services/HX/ds/HXPSRefResist.h"

#include "core/common/ZAssert.h"
#include "core/services/HX/ds/IHXDataScanState.h"
#include "core/services/HX/ds/THXStepServices.h"
#include "core/services/abstract/ds/ScanCorrection.h"

namespace ZData::HX::DS {

HXPSRefResist::HXPSRefResist() : HXPSRefResist(THXStepServices::presetDataScan()) {}

HXPSRefResist::HXPSRefResist(IHXDataScanState* hx_ds) : _hx_ds(hx_ds)
{
    Z_ASSERT((_hx_ds) != nullptr);
}

void HXPSRefResist::execute(QVector<TScanPoint>& data)
{
    if (_hx_ds)
        ZData::DS::ScanCorrection::applyReferenceResistance(data,
                                                            static_cast<float>(_hx_ds->getRefResistValue()));
}

} // namespace ZData::HX::DS
