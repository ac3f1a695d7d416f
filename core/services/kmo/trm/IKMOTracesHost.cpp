/*
 * Gives a scan range's bandwidth index as read from the range the host returns, or -1 when the
 * host has no such range.
 */
#include "core/services/kmo/trm/IKMOTracesHost.h"

#include "core/common/ZAssert.h"
#include "core/services/kmo/ds/KMORangeSliced.h"

namespace ZData::KMO::TrM {

int IKMOTracesHost::getRangeBandwidthIdx(EKMORangeNo range_no) const
{
    const DS::KMORangeSliced* scan_range = getRange(range_no);
    Z_ASSERT((scan_range) != nullptr);
    return scan_range != nullptr ? int(scan_range->getBWIndex()) : -1;
}

} // namespace ZData::KMO::TrM
