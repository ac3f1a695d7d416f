/*
 * Wires the emulator's engine to a pseudo-terminal endpoint and an HTTP bridge that are created,
 * configured and destroyed on the fixture thread, so they keep answering while the caller blocks.
 * Both endpoints answer through respond(), which holds the mutex around the engine, and the
 * request-log readers take the same mutex. Setters that reach an endpoint do nothing when that
 * endpoint is not open.
 */
#include "InstrumentEmulator.h"

#include "EmuHttpBridge.h"
#include "EmuPtyEndpoint.h"
#include "LoopbackHttpServer.h"

namespace TqsTest {

InstrumentEmulator::InstrumentEmulator(quint16 typeCode)
    : m_engine(typeCode), m_thread(QStringLiteral("tqs-emulator"))
{
}

InstrumentEmulator::~InstrumentEmulator()
{
    // The endpoints are destroyed on the thread they live in, before the thread member stops in
    // its own destructor.
    m_thread.run([this] {
        m_pty.reset();
        m_http.reset();
    });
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

void InstrumentEmulator::closePty()
{
    m_thread.run([this] { m_pty.reset(); });
}

bool InstrumentEmulator::startHttp(const QHostAddress& address, quint16 port)
{
    const bool ok = m_thread.run([this, address, port] {
        m_http =
            std::make_unique<EmuHttpBridge>([this](const EmuFrame& request) { return respond(request); });
        return m_http->listen(address, port);
    });
    // Address and port are read back from the listening server, so with port 0 they report the
    // port actually picked.
    m_httpHost = ok ? m_http->server().address() : QHostAddress();
    m_httpPort = ok ? m_http->server().port() : 0;
    return ok;
}

QString InstrumentEmulator::httpAddress() const
{
    return QStringLiteral("%1:%2").arg(m_httpHost.toString()).arg(m_httpPort);
}

void InstrumentEmulator::setHttpBodyMode(HttpBodyMode mode)
{
    m_thread.run([this, mode] {
        if (m_http)
            m_http->setBodyMode(mode);
    });
}

void InstrumentEmulator::setHttpEncoding(BridgeEncoding encoding)
{
    m_thread.run([this, encoding] {
        if (m_http)
            m_http->setEncoding(encoding);
    });
}

void InstrumentEmulator::setHttpRefusing(bool refusing)
{
    m_thread.run([this, refusing] {
        if (m_http)
            m_http->server().setRefusing(refusing);
    });
}

QList<HttpRequestRecord> InstrumentEmulator::httpRequests() const
{
    return m_http ? m_http->server().requests() : QList<HttpRequestRecord>();
}

QList<EmuFrame> InstrumentEmulator::requests() const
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
    // Runs on the fixture thread for each frame, so a test holding lock() stalls both endpoints
    // until it lets go.
    QMutexLocker locker(&m_mutex);
    return m_engine.respond(request);
}

} // namespace TqsTest
