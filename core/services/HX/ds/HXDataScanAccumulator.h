#pragma once

#include "core/services/abstract/ds/ASweepAccumulator.h"

namespace ZData::HX::DS {

class IHXDataScanState;

// Accumulator of one channel of the two-port sweep.
class HXDataScanAccumulator : public ZData::DS::ASweepAccumulator {
public:
    explicit HXDataScanAccumulator(IHXDataScanState* hx_ds);

    QString tag() const override;
};

} // namespace ZData::HX::DS
