#include "charts/KMO/KMOWaterfallClock.h"

namespace ZChart::KMO {

KMOWaterfallClock& KMOWaterfallClock::instance()
{
    static KMOWaterfallClock clock;
    return clock;
}

bool KMOWaterfallClock::countStep()
{
    ++_step_counter;
    if (_step_counter < _stamp_period)
        return false;
    _step_counter = 0;
    return true;
}

void KMOWaterfallClock::startWarningTimerOnce()
{
    if (!_warning_timer.isValid())
        _warning_timer.start();
}

bool KMOWaterfallClock::takeWarningTurn()
{
    if (!_warning_timer.isValid() || _warning_timer.elapsed() <= _warning_interval_ms)
        return false;
    _warning_timer.restart();
    return true;
}

} // namespace ZChart::KMO
