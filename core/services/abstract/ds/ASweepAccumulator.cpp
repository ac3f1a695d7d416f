/*
 * Gives a channel accumulator the sweep's point count from its data scan's slicer, and reports a
 * missing data scan at construction.
 */
#include "core/services/abstract/ds/ASweepAccumulator.h"

#include "core/common/ZAssert.h"
#include "core/services/abstract/ds/ARangeSliced.h"
#include "core/services/abstract/ds/IDataScanState.h"

namespace ZData::DS {

ASweepAccumulator::ASweepAccumulator(IDataScanState* state, const char* null_expression) : _state(state)
{
    if (!_state)
        ZCore::Detail::reportAssert(__FILE__, __LINE__, null_expression);
}

// Returns false and leaves points untouched when there is no data scan, or when an unloaded one
// has no slicer.
bool ASweepAccumulator::sweepPoints(quint32& points) const
{
    const ARangeSliced* scan_range = _state ? _state->getRangeSliced() : nullptr;
    Z_ASSERT((scan_range) != nullptr);
    if (!scan_range)
        return false;
    points = scan_range->getPoints();
    return true;
}

} // namespace ZData::DS
