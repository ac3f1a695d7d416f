/*
 * Reads a mark's points from the live data scan service. Without the service it gives an empty
 * point, no point or no range.
 */
#include "charts/TQ/marks/STQMarkSourceScan.h"

#include "core/services/TQ/STQDataScan.h"
#include "core/services/TQ/ds/TQRangeSliced.h"

namespace ZChart::TQ {

ZData::TScanPoint STQMarkSourceScan::scanPointAt(int index) const
{
    return _tq_ds ? _tq_ds->getScanPoint(index) : ZData::TScanPoint();
}

bool STQMarkSourceScan::hasPoint(int index) const
{
    // Negative indices are rejected before the unsigned cast, where -1 would wrap to a huge value.
    return _tq_ds && index >= 0 && _tq_ds->isValidPointIndex(uint(index));
}

const ZData::DS::ARangeSliced* STQMarkSourceScan::sweepRange() const
{
    return _tq_ds ? _tq_ds->getRangeSliced() : nullptr;
}

} // namespace ZChart::TQ
