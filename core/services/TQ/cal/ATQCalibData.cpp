/*
 * Runs the two cyclic reply counters of a calibration record. Each counter gets its length at
 * construction, and counting and index lookup answer false or -1 for any counter other than 0 and
 * 1.
 */
#include "core/services/TQ/cal/ATQCalibData.h"

namespace ZData::TQ::CAL {

ATQCalibData::ATQCalibData(qint32 part_count, qint32 second_count)
{
    _counters[0].setCount(part_count);
    _counters[1].setCount(second_count);
}

bool ATQCalibData::countReply(int counter)
{
    if (counter < 0 || counter > 1)
        return false;
    return _counters[counter].next();
}

qint32 ATQCalibData::replyIndex(int counter) const
{
    if (counter < 0 || counter > 1)
        return -1;
    return _counters[counter].index();
}

void ATQCalibData::resetReplyCounters()
{
    for (ZCore::TCycleCounter& counter : _counters)
        counter.reset();
}

} // namespace ZData::TQ::CAL
