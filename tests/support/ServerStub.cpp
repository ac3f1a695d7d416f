#include "ServerStub.h"

#include "LoopbackHttpServer.h"

namespace TqsTest {

ServerStub::ServerStub() : m_thread(QStringLiteral("tqs-server-stub"))
{
    m_thread.run([this] {
        m_server = std::make_unique<LoopbackHttpServer>(
            [this](const HttpRequestRecord& request) { return answerFor(request); });
    });
}

ServerStub::~ServerStub()
{
    m_thread.run([this] { m_server.reset(); });
}

bool ServerStub::listen(quint16 port)
{
    const bool ok = m_thread.run([this, port] { return m_server->listen(QHostAddress::LocalHost, port); });
    m_port = ok ? m_server->port() : 0;
    return ok;
}

QUrl ServerStub::url(const QString& path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path));
}

void ServerStub::enqueue(const HttpAnswer& answer, const QByteArray& path)
{
    QMutexLocker locker(&m_mutex);
    m_script.append({path, answer});
}

void ServerStub::setDefaultAnswer(const HttpAnswer& answer)
{
    QMutexLocker locker(&m_mutex);
    m_default = answer;
}

int ServerStub::queuedAnswers() const
{
    QMutexLocker locker(&m_mutex);
    return m_script.size();
}

void ServerStub::setRefusing(bool refusing)
{
    m_thread.run([this, refusing] { m_server->setRefusing(refusing); });
}

QList<HttpRequestRecord> ServerStub::requests() const
{
    return m_server->requests();
}

int ServerStub::requestCount() const
{
    return m_server->requestCount();
}

HttpAnswer ServerStub::answerFor(const HttpRequestRecord& request)
{
    QMutexLocker locker(&m_mutex);
    const QByteArray path = request.path();
    for (const QByteArray& wanted : {path, QByteArray()}) {
        for (int i = 0; i < m_script.size(); ++i) {
            if (m_script[i].first == wanted)
                return m_script.takeAt(i).second;
        }
    }
    return m_default;
}

} // namespace TqsTest
