#pragma once

#include "charts/HX/marks/AHXMarkSource.h"

namespace ZChart::HX::MarkSource {

// The live scan of the two-port data scan service (series 0).
class SHXMarkSourceScan : public AHXMarkSource {
public:
    using AHXMarkSource::AHXMarkSource;

    ZData::TScanPoint scanPointAt(quint16 channel, int index) const override;
    bool hasPoint(quint16 channel, int index) const override;
    double rangeStart() const override;
    double rangeStop() const override;
    double rangeSpan() const override;
    int pointCount() const override;
};

} // namespace ZChart::HX::MarkSource
