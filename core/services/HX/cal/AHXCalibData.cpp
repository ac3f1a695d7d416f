/*
 * Term counter steps. Advancing delegates to the cycle counter, and the counter is full once its
 * index reaches its count.
 */
#include "core/services/HX/cal/AHXCalibData.h"

namespace ZData::HX::CAL {

bool AHXCalibData::advanceTermCounter()
{
    return _term_counter.next();
}

bool AHXCalibData::isTermCounterFull() const
{
    return _term_counter.index() >= _term_counter.count();
}

} // namespace ZData::HX::CAL
