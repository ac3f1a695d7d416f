#pragma once

#include "core/services/abstract/trm/ITracesHost.h"
#include "core/services/kmo/ds/EKMORangeNo.h"
#include "core/services/kmo/ds/KMOScanPoint.h"

#include <QVector>

namespace ZData::KMO::DS {
class KMORangeSliced;
}

namespace ZData::KMO::TrM {

// What the spectrum trace formatters, their fill strategy and the trace holder read of the spectrum
// services beyond the common host: the ranges by number, their current points and the curve a chart
// view last drew for the holder. The common host's range and bandwidth index are those of FIRST.
class IKMOTracesHost : public ZData::Abstract::ITracesHost {
public:
    // Null for a number without a range, or while the data scan is unloaded.
    virtual const DS::KMORangeSliced* getRange(EKMORangeNo range_no) const = 0;
    // The range's current points (corrected for FIRST); empty when there are none.
    virtual void copyScanData(EKMORangeNo range_no, QVector<DS::KMOScanPoint>& out) const = 0;
    // The hold or average curve a chart view last drew; empty when none was drawn.
    virtual QVector<DS::KMOScanPoint> getShownData() const = 0;

    // The range's bandwidth index into the device's list; -1, beyond every list, without the range.
    int getRangeBandwidthIdx(EKMORangeNo range_no) const;
};

} // namespace ZData::KMO::TrM
