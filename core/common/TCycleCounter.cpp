/*
 * Keeps a wrapping index: with a count of 0 or 1, every next() wraps.
 */
#include "core/common/TCycleCounter.h"

namespace ZCore {

qint32 TCycleCounter::setCount(qint32 count)
{
    _count = count;
    return _count;
}

bool TCycleCounter::next()
{
    ++_index;
    if (_index < _count)
        return false;
    _index = 0;
    return true;
}

} // namespace ZCore
