#pragma once

#include "core/services/HX/ds/HXRangeSliced.h"
#include "core/services/abstract/ds/IDataScanState.h"

namespace ZData::HX::DS {

// What the accumulators and the correction steps read of the two-port data scan service, which
// implements it.
class IHXDataScanState : public virtual ZData::DS::IDataScanState {
public:
    // The slicer of the loaded service; null while unloaded.
    HXRangeSliced* getRangeSliced() const override = 0;
};

} // namespace ZData::HX::DS
