/*
 * Reads mark points from the live two-port data scan service. The channel number is passed through
 * as an EHXScanChannels value, and the sweep range is the service's sliced range.
 */
#include "charts/HX/marks/SHXMarkSourceScan.h"

#include "core/services/HX/SHXDataScan.h"

namespace ZChart::HX::MarkSource {

using ZData::HX::EHXScanChannels;

ZData::TScanPoint SHXMarkSourceScan::scanPointAt(quint16 channel, int index) const
{
    return _hx_ds ? _hx_ds->getScanPoint(EHXScanChannels(channel), index) : ZData::TScanPoint();
}

bool SHXMarkSourceScan::hasPoint(quint16 channel, int index) const
{
    // Negative indexes are rejected before the uint cast, which would turn -1 into a very large
    // index.
    return _hx_ds && index >= 0 && _hx_ds->isValidPointIndex(EHXScanChannels(channel), uint(index));
}

const ZData::DS::ARangeSliced* SHXMarkSourceScan::sweepRange() const
{
    return _hx_ds ? _hx_ds->getRangeSliced() : nullptr;
}

} // namespace ZChart::HX::MarkSource
