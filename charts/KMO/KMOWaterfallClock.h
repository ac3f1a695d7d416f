#pragma once

#include <QElapsedTimer>
#include <functional>
#include <optional>

namespace ZChart::KMO {

// The waterfall state shared by all spectrum views: the step counter that places the time stamp and the
// timers that limit the warnings a step can repeat at every sweep.
class KMOWaterfallClock {
public:
    static constexpr int STAMP_PERIOD = 17;
    static constexpr qint64 WARNING_INTERVAL_MS = 2000;
    // Milliseconds of a monotonic clock.
    using TimeSource = std::function<qint64()>;

    static KMOWaterfallClock& instance();

    // Counts one step of any view; true on every STAMP_PERIOD-th step.
    bool countStep();
    int stepCounter() const { return _step_counter; }
    void setStepCounter(int value) { _step_counter = value; }

    // Started by the first step of any view.
    void startWarningTimerOnce();
    // True, and the timer restarts, once more than the interval has passed.
    bool takeWarningTurn();
    // The sweep that spans no frequency: true for the first one, then once more than the interval has
    // passed since the last true.
    bool takeRangeWarningTurn();
    void setWarningIntervalMs(qint64 ms) { _warning_interval_ms = ms; }
    qint64 warningIntervalMs() const { return _warning_interval_ms; }

    // Tests drive the timers with their own clock; an empty source restores the monotonic one. Both
    // timers start over.
    void setTimeSource(TimeSource source);

private:
    KMOWaterfallClock();
    qint64 now() const;

    int _step_counter = 0;
    int _stamp_period = STAMP_PERIOD;
    qint64 _warning_interval_ms = WARNING_INTERVAL_MS;
    QElapsedTimer _monotonic;
    TimeSource _time_source;
    // Start times; empty while not started.
    std::optional<qint64> _warning_started_ms;
    std::optional<qint64> _range_warning_ms;
};

} // namespace ZChart::KMO
