#pragma once

#include "core/services/kmo/ds/EKMORangeNo.h"
#include "core/services/kmo/ds/KMOScanPoint.h"

#include <QVector>

namespace ZData::KMO {

namespace DS {
class KMORangeSliced;
}

// What the spectrum traces read of the data scan: its ranges, their current points and the curve a
// chart view last drew for the trace holder.
class IKMOScanDataSource {
public:
    virtual ~IKMOScanDataSource() = default;
    // Null for a number without a range.
    virtual DS::KMORangeSliced* getRangeSliced(EKMORangeNo range_no) const = 0;
    // The range's current points (corrected for FIRST); empty without.
    virtual void getScanRangeData(EKMORangeNo range_no, QVector<DS::KMOScanPoint>& out) const = 0;
    virtual QVector<DS::KMOScanPoint> getShownData() const = 0;
};

} // namespace ZData::KMO
