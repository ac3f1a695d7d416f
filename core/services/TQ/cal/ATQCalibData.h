#pragma once

#include "core/common/TCycleCounter.h"

namespace ZData::TQ::CAL {

// Base of the reflectometer's calibration records, which a transfer fills and empties chunk by
// chunk. Reply counter 0 counts the replies of one read chunk, counter 1 those of one sent chunk.
class ATQCalibData {
public:
    virtual ~ATQCalibData() = default;

    // Back to the empty state; what survives is the record's own business.
    virtual void clear() = 0;
    // Advances reply counter 0 or 1; true when it wraps to 0. False for another counter.
    virtual bool countReply(int counter);
    // The current index of reply counter 0 or 1; -1 for another counter.
    virtual qint32 replyIndex(int counter) const;
    // Both reply counters back to 0: a transfer that ended between the replies of one chunk must
    // not shift the next transfer's chunks.
    void resetReplyCounters();
    virtual void resetFilledPoints() = 0;
    virtual void clearData() = 0;

protected:
    ATQCalibData(qint32 part_count, qint32 second_count);

    ZCore::TCycleCounter _counters[2];
};

} // namespace ZData::TQ::CAL
