#pragma once

#include "charts/TQ/marks/ATQMarkSource.h"
#include "charts/abstract/marks/TMarkSources.h"

namespace ZChart::TQ {

// The live sweep of the reflectometer data scan service (series 0).
class STQMarkSourceScan : public Marks::TMarkSourceScan<ATQMarkSource> {
public:
    using TMarkSourceScan::TMarkSourceScan;

    ZData::TScanPoint scanPointAt(int index) const override;
    bool hasPoint(int index) const override;

protected:
    const ZData::DS::ARangeSliced* sweepRange() const override;
};

} // namespace ZChart::TQ
