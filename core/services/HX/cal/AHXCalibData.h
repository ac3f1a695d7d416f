#pragma once

#include "core/common/TCycleCounter.h"

namespace ZData::HX::CAL {

// Base of the records a calibration read fills block by block: counts the arrays of the current
// block that have arrived.
class AHXCalibData {
public:
    virtual ~AHXCalibData() = default;

    // Back to the empty state; what survives is the record's own business.
    virtual void clear() = 0;
    // One more array of the block arrived; true when it was the last expected one.
    virtual bool advanceTermCounter();
    virtual bool isTermCounterFull() const;
    virtual void resetFilledPoints() = 0;
    virtual void clearData() = 0;

    const ZCore::TCycleCounter& getTermCounter() const { return _term_counter; }

protected:
    ZCore::TCycleCounter _term_counter;
};

} // namespace ZData::HX::CAL
