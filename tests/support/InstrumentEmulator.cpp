#include "InstrumentEmulator.h"

#include "EmuPtyEndpoint.h"

namespace TqsTest {

InstrumentEmulator::InstrumentEmulator(quint16 typeCode)
    : m_engine(typeCode), m_thread(QStringLiteral("tqs-emulator"))
{
}

InstrumentEmulator::~InstrumentEmulator()
{
    m_thread.run([this] { m_pty.reset(); });
}

QString InstrumentEmulator::openPty()
{
    m_ptyPath = m_thread.run([this] {
        m_pty =
            std::make_unique<EmuPtyEndpoint>([this](const EmuFrame& request) { return respond(request); });
        return m_pty->open() ? m_pty->slavePath() : QString();
    });
    return m_ptyPath;
}

QString InstrumentEmulator::ptyPath() const
{
    return m_ptyPath;
}

void InstrumentEmulator::injectPty(const QByteArray& bytes)
{
    m_thread.run([this, bytes] {
        if (m_pty)
            m_pty->inject(bytes);
    });
}

QList<EmuRequestRecord> InstrumentEmulator::requests() const
{
    QMutexLocker locker(&m_mutex);
    return m_engine.requests();
}

int InstrumentEmulator::requestCount() const
{
    QMutexLocker locker(&m_mutex);
    return m_engine.requests().size();
}

EmuReplyPlan InstrumentEmulator::respond(const EmuFrame& request)
{
    QMutexLocker locker(&m_mutex);
    return m_engine.respond(request);
}

} // namespace TqsTest
