#pragma once

#include "charts/KMO/marks/AKMOMarkSource.h"

namespace ZChart::KMO::MarkSource {

// The hold or average curve the view last drew (x MHz, y level); its range is its own.
class SKMOMarkSourceTraceHolder : public AKMOMarkSource {
public:
    using AKMOMarkSource::AKMOMarkSource;

    ZData::KMO::DS::KMOScanPoint pointAt(int index) const override;
    bool hasPoint(int index) const override;
    QPointF chartPointAt(int index) const override;
    double rangeStart() const override;
    double rangeStop() const override;
    double rangeSpan() const override { return rangeStop() - rangeStart(); }
    int pointCount() const override;
};

} // namespace ZChart::KMO::MarkSource
