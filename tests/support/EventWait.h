#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

namespace TqsTest {

// QTest::qWaitFor and QTest::qWait sleep 10 ms between two passes of the event loop, and the QTRY_
// macros look at their condition every 50 ms, so every queued hop of a request and its reply (port
// read, queued signal, next command) costs up to 10 ms of idle time and a check up to 50 ms more.
// These wait for events instead and look at the condition after each one. Including this header also
// gives the QTRY_ macros of the including source this wait (see the end of the file).

// Wakes the loop for conditions another thread changes (the emulator's request log) without an event
// on this thread.
constexpr int EVENT_WAIT_TICK_MS = 5;

// True as soon as the predicate holds, false once timeout_ms passed without it.
template <typename Predicate> [[nodiscard]] bool waitFor(Predicate predicate, int timeout_ms = 5000)
{
    // As QTest::qWaitFor: no event is processed when the condition already holds.
    if (predicate())
        return true;
    const QDeadlineTimer deadline(timeout_ms, Qt::PreciseTimer);
    QTimer tick;
    tick.start(qMax(1, qMin(EVENT_WAIT_TICK_MS, timeout_ms)));
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (predicate())
            return true;
    } while (!deadline.hasExpired());
    return predicate();
}

// Processes events for ms milliseconds, as they come.
inline void wait(int ms)
{
    (void)waitFor([] { return false; }, ms);
}

} // namespace TqsTest

// The loop of QTestLib's QTRY_ macros, waiting on events: same timeout, the same check of the
// expression afterwards, and qt_test_i still tells the time waited for QTRY_TIMEOUT_DEBUG_IMPL.
#undef QTRY_LOOP_IMPL
#define QTRY_LOOP_IMPL(expr, timeoutValue, step)                                                             \
    if (!(expr)) {                                                                                           \
        QTest::qWait(0);                                                                                     \
    }                                                                                                        \
    int qt_test_i = 0;                                                                                       \
    {                                                                                                        \
        Q_UNUSED(step);                                                                                      \
        QElapsedTimer tqs_try_clock;                                                                         \
        tqs_try_clock.start();                                                                               \
        (void)TqsTest::waitFor([&]() -> bool { return bool(expr); }, (timeoutValue));                        \
        qt_test_i = int(tqs_try_clock.elapsed());                                                            \
        Q_UNUSED(qt_test_i);                                                                                 \
    }
