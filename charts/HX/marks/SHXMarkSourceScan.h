#pragma once

#include "charts/HX/marks/AHXMarkSource.h"
#include "charts/abstract/marks/TMarkSources.h"

namespace ZChart::HX::MarkSource {

// The live scan of the two-port data scan service (series 0).
class SHXMarkSourceScan : public Marks::TMarkSourceScan<AHXMarkSource> {
public:
    using TMarkSourceScan::TMarkSourceScan;

    using AHXMarkSource::hasPoint;
    using AHXMarkSource::scanPointAt;
    ZData::TScanPoint scanPointAt(quint16 channel, int index) const override;
    bool hasPoint(quint16 channel, int index) const override;

protected:
    const ZData::DS::ARangeSliced* sweepRange() const override;
};

} // namespace ZChart::HX::MarkSource
