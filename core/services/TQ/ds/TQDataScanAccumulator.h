#pragma once

#include "core/services/abstract/ds/ASweepAccumulator.h"

namespace ZData::TQ::DS {

// Accumulator of the reflection sweep.
class TQDataScanAccumulator : public ZData::DS::ASweepAccumulator {
public:
    explicit TQDataScanAccumulator(ZData::DS::IDataScanState* tq_ds);

    QString tag() const override;
};

} // namespace ZData::TQ::DS
