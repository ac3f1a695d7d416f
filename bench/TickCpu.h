#pragma once

// The GUI thread's CPU time between two ticks of a 10 ms timer while the event loop runs: the share of the
// thread a live window takes, tick by tick, with its median and 99th percentile as benchmark counters.
#include <QObject>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <vector>

namespace TqsBench {

inline qint64 threadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

class TickCpu {
public:
    static constexpr int TICK_MS = 10;

    TickCpu()
    {
        _timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&_timer, &QTimer::timeout, [this] {
            const qint64 now = threadCpuNs();
            _ms.push_back(double(now - _last_ns) / 1e6);
            _last_ns = now;
        });
        _last_ns = threadCpuNs();
        _timer.start(TICK_MS);
    }

    // tick_cpu_p50_ms, tick_cpu_p99_ms and tick_cpu_max_ms.
    void setCounters(benchmark::State& state)
    {
        _timer.stop();
        if (_ms.empty())
            return;
        std::sort(_ms.begin(), _ms.end());
        const auto at = [this](double share) { return _ms[size_t(share * double(_ms.size() - 1))]; };
        state.counters["tick_cpu_p50_ms"] = at(0.5);
        state.counters["tick_cpu_p99_ms"] = at(0.99);
        state.counters["tick_cpu_max_ms"] = _ms.back();
    }

private:
    QTimer _timer;
    qint64 _last_ns = 0;
    std::vector<double> _ms;
};

} // namespace TqsBench
