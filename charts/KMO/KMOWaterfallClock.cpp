/*
 * Keeps one process-wide step counter and two throttle timers for all waterfall steps. Time is
 * read from a monotonic timer or from a time source that tests set.
 */
#include "charts/KMO/KMOWaterfallClock.h"

#include <utility>

namespace ZChart::KMO {

KMOWaterfallClock& KMOWaterfallClock::instance()
{
    // A function-local static: made at the first call and shared by every view.
    static KMOWaterfallClock clock;
    return clock;
}

KMOWaterfallClock::KMOWaterfallClock()
{
    _monotonic.start();
}

qint64 KMOWaterfallClock::now() const
{
    return _time_source ? _time_source() : _monotonic.elapsed();
}

void KMOWaterfallClock::setTimeSource(TimeSource source)
{
    _time_source = std::move(source);
    _warning_started_ms.reset();
    _range_warning_ms.reset();
}

bool KMOWaterfallClock::countStep()
{
    ++_step_counter;
    // Example: counting from 0, the 17th call returns true and starts the count again;
    // setStepCounter can move the next stamp.
    if (_step_counter < _stamp_period)
        return false;
    _step_counter = 0;
    return true;
}

void KMOWaterfallClock::startWarningTimerOnce()
{
    if (!_warning_started_ms)
        _warning_started_ms = now();
}

bool KMOWaterfallClock::takeWarningTurn()
{
    const qint64 at = now();
    // Strictly more than the interval: with 2000 ms, a call exactly 2000 ms after the start still
    // returns false.
    if (!_warning_started_ms || at - *_warning_started_ms <= _warning_interval_ms)
        return false;
    _warning_started_ms = at;
    return true;
}

bool KMOWaterfallClock::takeRangeWarningTurn()
{
    const qint64 at = now();
    // An empty start lets the first call through.
    if (_range_warning_ms && at - *_range_warning_ms <= _warning_interval_ms)
        return false;
    _range_warning_ms = at;
    return true;
}

} // namespace ZChart::KMO
