#pragma once

#include "core/services/abstract/TScanPoint.h"
#include "core/services/abstract/ds/ADataScanAccumulator.h"

namespace ZData::HX::DS {

class IHXDataScanState;

// Accumulator of one channel of the two-port sweep; the owning data scan's slicer tells when a
// pass is complete.
class HXDataScanAccumulator : public ZData::DS::ADataScanAccumulator<ZData::TScanPoint> {
public:
    explicit HXDataScanAccumulator(IHXDataScanState* hx_ds);

    QString tag() const override;

protected:
    bool sweepPoints(quint32& points) const override;

private:
    IHXDataScanState* _hx_ds;
};

} // namespace ZData::HX::DS
