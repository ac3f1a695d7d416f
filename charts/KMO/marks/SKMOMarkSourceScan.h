#pragma once

#include "charts/KMO/marks/AKMOMarkSource.h"
#include "charts/abstract/marks/TMarkSources.h"

namespace ZChart::KMO::MarkSource {

// The live points of the view's scan range in the data scan service (series 0).
class SKMOMarkSourceScan : public Marks::TMarkSourceScan<AKMOMarkSource> {
public:
    using TMarkSourceScan::TMarkSourceScan;

    ZData::KMO::DS::KMOScanPoint pointAt(int index) const override;
    bool hasPoint(int index) const override;

protected:
    const ZData::DS::ARangeSliced* sweepRange() const override;
};

} // namespace ZChart::KMO::MarkSource
