#pragma once

#include "core/services/abstract/TScanPoint.h"
#include "core/services/abstract/ds/ADataScanAccumulator.h"

namespace ZData::DS {

class IDataScanState;

// Accumulator of one channel of a vector mode's sweep; the owning data scan's slicer tells when a
// pass is complete.
class ASweepAccumulator : public ADataScanAccumulator<ZData::TScanPoint> {
public:
    // null_expression: the text reported when the data scan is missing.
    ASweepAccumulator(IDataScanState* state, const char* null_expression);

protected:
    bool sweepPoints(quint32& points) const override;

private:
    IDataScanState* _state;
};

} // namespace ZData::DS
