/*
 * Runs a loopback HTTP stub whose server is created, listened on and destroyed inside m_thread.run
 * calls. Its callback answerFor classifies each request and takes the first matching answer from a
 * script the test fills under m_mutex.
 */
#include "ServerStub.h"

#include "LoopbackHttpServer.h"

#include <QUrlQuery>
#include <functional>

namespace TqsTest {

HttpAnswer ServerStub::ok(const QByteArray& payload)
{
    return HttpAnswer::text("#OK: " + payload);
}

HttpAnswer ServerStub::error(int code)
{
    return HttpAnswer::text("#Error: " + QByteArray::number(code));
}

HttpAnswer ServerStub::update(const QByteArray& image)
{
    // The prefix is glued onto the base64 text, not encoded with the image.
    return ok(UPDATE_PREFIX + image.toBase64());
}

ServerRequest ServerStub::requestKind(const HttpRequestRecord& request)
{
    QStringList fields;
    // Only field names count, in body order: device_number=5&device_soft_version=1.2 is
    // VersionReport, but the same fields swapped are Other.
    for (const auto& item : QUrlQuery(QString::fromUtf8(request.body)).queryItems())
        fields << item.first;
    const QString number = QStringLiteral("device_number");
    if (fields == QStringList{number})
        return ServerRequest::ActualVersion;
    if (fields == QStringList{number, QStringLiteral("device_type"), QStringLiteral("program_type"),
                              QStringLiteral("memory_area")})
        return ServerRequest::Update;
    if (fields == QStringList{number, QStringLiteral("device_soft_version")})
        return ServerRequest::VersionReport;
    return ServerRequest::Other;
}

ServerStub::ServerStub() : m_thread(QStringLiteral("tqs-server-stub"))
{
    // The callback runs while the test may enqueue from its own thread, which is why answerFor
    // locks m_mutex.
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
    // listen(0) records the port the system picked; on failure the port is 0.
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
    // Stored with kind Other, so an entry with an empty path serves any request in the third pass.
    m_script.append({path, ServerRequest::Other, answer});
}

void ServerStub::enqueue(const HttpAnswer& answer, ServerRequest kind)
{
    QMutexLocker locker(&m_mutex);
    m_script.append({{}, kind, answer});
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
    const ServerRequest kind = requestKind(request);
    const QByteArray path = request.path();
    // Within each pass the oldest entry wins. Example: with a queue of [any, path /a, kind
    // Update], an Update request to /a takes the third entry.
    const std::function<bool(const Scripted&)> passes[] = {
        [kind](const Scripted& s) { return kind != ServerRequest::Other && s.kind == kind; },
        [path](const Scripted& s) { return s.kind == ServerRequest::Other && s.path == path; },
        [](const Scripted& s) { return s.kind == ServerRequest::Other && s.path.isEmpty(); }};
    QMutexLocker locker(&m_mutex);
    for (const auto& matches : passes) {
        for (int i = 0; i < m_script.size(); ++i) {
            if (matches(m_script[i]))
                return m_script.takeAt(i).answer;
        }
    }
    // The default is used when nothing matches, and it is never consumed.
    return m_default;
}

} // namespace TqsTest
