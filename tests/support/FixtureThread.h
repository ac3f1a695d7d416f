#pragma once

#include <QObject>
#include <QThread>
#include <type_traits>
#include <utility>

namespace TqsTest {

// A thread with its own event loop for fixtures that must keep answering while the test's thread blocks
// (the application waits synchronously for connections and writes). Objects that live in it are
// created and destroyed inside run(); they must be gone before the FixtureThread is destroyed.
class FixtureThread {
public:
    explicit FixtureThread(const QString& name);
    ~FixtureThread();

    FixtureThread(const FixtureThread&) = delete;
    FixtureThread& operator=(const FixtureThread&) = delete;

    // Runs f in the thread, waits for it and returns its result; from the thread itself f runs at once.
    template <class F> auto run(F&& f) -> decltype(f())
    {
        using Result = decltype(f());
        if (QThread::currentThread() == &m_thread)
            return f();
        if constexpr (std::is_void_v<Result>) {
            QMetaObject::invokeMethod(m_invoker, std::forward<F>(f), Qt::BlockingQueuedConnection);
        } else {
            Result result{};
            QMetaObject::invokeMethod(
                m_invoker, [&result, &f] { result = f(); }, Qt::BlockingQueuedConnection);
            return result;
        }
    }

private:
    QThread m_thread;
    QObject* m_invoker;
};

} // namespace TqsTest
