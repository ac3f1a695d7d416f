#include "FixtureThread.h"

namespace TqsTest {

FixtureThread::FixtureThread(const QString& name) : m_invoker(new QObject)
{
    m_thread.setObjectName(name);
    m_invoker->moveToThread(&m_thread);
    m_thread.start();
}

FixtureThread::~FixtureThread()
{
    m_thread.quit();
    m_thread.wait();
    delete m_invoker; // the thread has finished: nothing delivers to it any more
}

} // namespace TqsTest
