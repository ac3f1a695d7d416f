#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>

namespace TqsTest {

// A 10 ms timer on the event loop that keeps the longest time between two of its ticks: how long the loop
// was held by anything else.
class EventLoopWatch {
public:
    static constexpr int TICK_MS = 10;

    EventLoopWatch()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(TICK_MS);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            if (now - m_last_ns > m_longest_ns) {
                m_longest_ns = now - m_last_ns;
                m_longest_end_ns = now;
            }
            m_last_ns = now;
            ++m_ticks;
        });
    }

    void start()
    {
        m_longest_ns = 0;
        m_longest_end_ns = 0;
        m_ticks = 0;
        m_clock.start();
        m_last_ns = 0;
        m_timer.start();
    }
    void stop() { m_timer.stop(); }

    // The longest time between two ticks (or from the start to the first), in milliseconds.
    double longestGapMs() const { return double(m_longest_ns) / 1e6; }
    // When the longest gap ended, in milliseconds since the start.
    double longestGapEndMs() const { return double(m_longest_end_ns) / 1e6; }
    int ticks() const { return m_ticks; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last_ns = 0;
    qint64 m_longest_ns = 0;
    qint64 m_longest_end_ns = 0;
    int m_ticks = 0;
};

} // namespace TqsTest
