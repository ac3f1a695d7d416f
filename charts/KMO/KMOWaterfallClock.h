#pragma once

#include <QElapsedTimer>

namespace ZChart::KMO {

// The waterfall state shared by all spectrum views: the step counter that places the time stamp and the
// timer that limits the out-of-range warning.
class KMOWaterfallClock {
public:
    static constexpr int STAMP_PERIOD = 17;
    static constexpr qint64 WARNING_INTERVAL_MS = 2000;

    static KMOWaterfallClock& instance();

    // Counts one step of any view; true on every STAMP_PERIOD-th step.
    bool countStep();
    int stepCounter() const { return _step_counter; }
    void setStepCounter(int value) { _step_counter = value; }

    // Started by the first step of any view.
    void startWarningTimerOnce();
    // True, and the timer restarts, once more than the interval has passed.
    bool takeWarningTurn();
    void setWarningIntervalMs(qint64 ms) { _warning_interval_ms = ms; }
    qint64 warningIntervalMs() const { return _warning_interval_ms; }

private:
    int _step_counter = 0;
    int _stamp_period = STAMP_PERIOD;
    qint64 _warning_interval_ms = WARNING_INTERVAL_MS;
    QElapsedTimer _warning_timer;
};

} // namespace ZChart::KMO
