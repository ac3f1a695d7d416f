#pragma once

#include "charts/abstract/marks/AMarkSource.h"
#include "core/services/kmo/ds/KMOScanPoint.h"

namespace ZData::KMO {
class SKMODataScan;
}

namespace ZChart::KMO {

class ZKMOChartView;
class ZKMOMark;

// The data under a spectrum mark: the live scan of the view's range, a stored trace or the trace holder.
class AKMOMarkSource : public Marks::AMarkSource {
public:
    explicit AKMOMarkSource(ZKMOMark* target_mark);
    ~AKMOMarkSource() override;

    // Two zeros where there is no data; the index is limited to the data.
    virtual ZData::KMO::DS::KMOScanPoint pointAt(int index) const = 0;
    // The point of pointAt in Hz, its level as the real part.
    ZData::TScanPoint scanPointAt(int index) const override;
    int pointsCount() const { return pointCount(); }

protected:
    ZKMOChartView* _chart_view = nullptr;
    ZData::KMO::SKMODataScan* _kmo_ds = nullptr;
};

} // namespace ZChart::KMO
