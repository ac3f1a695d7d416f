/*
 * Binds the shared sweep accumulator to the two-port data scan state; the base receives the state
 * pointer together with the text of the non-null condition it checks.
 */
#include "core/services/HX/ds/HXDataScanAccumulator.h"

#include "core/services/HX/ds/IHXDataScanState.h"

namespace ZData::HX::DS {

HXDataScanAccumulator::HXDataScanAccumulator(IHXDataScanState* hx_ds)
    : ASweepAccumulator(hx_ds, "(_hx_ds) != nullptr")
{
}

QString HXDataScanAccumulator::tag() const
{
    return QStringLiteral("HXDataScanAccumulator");
}

} // namespace ZData::HX::DS
