#include "core/services/HX/ds/HXDataScanAccumulator.h"

#include "core/common/ZAssert.h"
#include "core/services/HX/ds/HXRangeSliced.h"
#include "core/services/HX/ds/IHXDataScanState.h"

namespace ZData::HX::DS {

HXDataScanAccumulator::HXDataScanAccumulator(IHXDataScanState* hx_ds) : _hx_ds(hx_ds)
{
    Z_ASSERT((_hx_ds) != nullptr);
}

QString HXDataScanAccumulator::tag() const
{
    return QStringLiteral("HXDataScanAccumulator");
}

bool HXDataScanAccumulator::sweepPoints(quint32& points) const
{
    const HXRangeSliced* scan_range = _hx_ds ? _hx_ds->getRangeSliced() : nullptr;
    Z_ASSERT((scan_range) != nullptr);
    if (!scan_range)
        return false;
    points = scan_range->getPoints();
    return true;
}

} // namespace ZData::HX::DS
