/*
 * Serves HTTP/1.1 for fixtures. accept registers each socket, readFrom feeds its bytes to that
 * connection's parser and queues each complete request (also recorded under the mutex), and
 * serveNext answers the oldest queued request through the handler while the connection is not
 * busy. answerSteps cuts an answer into timed writes and writeSteps sends them one timer at a
 * time. On completion the connection either closes or clears busy and serves the next request. A
 * stalled or unended answer leaves the connection busy, so its later requests are queued but never
 * answered.
 */
#include "LoopbackHttpServer.h"

#include "EmuLog.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace TqsTest {

namespace {

// Any other status gets the phrase "Status".
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

QByteArray chunk(const QByteArray& bytes)
{
    // A chunk is the size in hex, then the bytes: "hello" gives "5\r\nhello\r\n", 26 bytes give a
    // size line "1a".
    return QByteArray::number(bytes.size(), 16) + "\r\n" + bytes + "\r\n";
}

// The answer as timed writes: head with the first piece, the other pieces, the end of a chunked body.
TimedBytesList answerSteps(const HttpAnswer& answer, bool closeAfter)
{
    QByteArray head =
        "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reasonPhrase(answer.status) + "\r\n";
    for (const auto& h : answer.headers)
        head += h.first + ": " + h.second + "\r\n";
    if (answer.mode == HttpBodyMode::ContentLength) {
        // A negative length means the body's real size; any other is sent as given, whatever the
        // body holds.
        const qint64 length = answer.contentLength >= 0 ? answer.contentLength : answer.bodyBytes().size();
        head += "Content-Length: " + QByteArray::number(length) + "\r\n";
    } else if (answer.mode == HttpBodyMode::Chunked) {
        // A close-delimited body gets neither header: it ends when the connection closes.
        head += "Transfer-Encoding: chunked\r\n";
    }
    if (closeAfter)
        head += "Connection: close\r\n";
    head += "\r\n";

    const TimedBytesList& body = answer.body;
    // The head goes out with the first piece, after that piece's delay; with no body it goes out
    // at once.
    TimedBytesList steps{{body.isEmpty() ? 0 : body.first().delayMs, head}};
    for (int i = 0; i < body.size(); ++i) {
        const QByteArray& bytes = body[i].bytes;
        const QByteArray encoded =
            answer.mode == HttpBodyMode::Chunked && !bytes.isEmpty() ? chunk(bytes) : bytes;
        if (i == 0)
            steps.first().bytes += encoded;
        else
            steps.append({body[i].delayMs, encoded});
    }
    // Without endBody the chunked body is left unterminated.
    if (answer.mode == HttpBodyMode::Chunked && answer.endBody)
        steps.last().bytes += "0\r\n\r\n";
    // The last headTailBytes of the head, with the first piece after them, move into a second
    // step. With a 100-byte head and 10, the first step keeps 90 bytes. A tail longer than the
    // head leaves the first step empty.
    if (answer.headTailBytes > 0) {
        const int cut = qMax(0, head.size() - answer.headTailBytes);
        steps.insert(1, {answer.headTailDelayMs, steps.first().bytes.mid(cut)});
        steps.first().bytes.truncate(cut);
    }
    return steps;
}

} // namespace

LoopbackHttpServer::LoopbackHttpServer(Handler handler, QObject* parent)
    : QObject(parent), m_handler(std::move(handler))
{
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    // Sockets have no parent, so they are deleted here; disconnecting first keeps their signals
    // from reaching lambdas that erase from the map being iterated.
    for (auto& entry : m_connections) {
        entry.first->disconnect(this);
        entry.first->abort();
        delete entry.first;
    }
}

bool LoopbackHttpServer::listen(const QHostAddress& address, quint16 port)
{
    m_server = std::make_unique<QTcpServer>();
    connect(m_server.get(), &QTcpServer::newConnection, this, &LoopbackHttpServer::accept);
    if (!m_server->listen(address, port)) {
        qCWarning(lcEmulator) << "cannot listen on" << address << port << m_server->errorString();
        return false;
    }
    // The bound address and port are kept so setRefusing can listen on them again; with port 0 the
    // chosen port is read back here.
    m_address = m_server->serverAddress();
    m_port = m_server->serverPort();
    return true;
}

bool LoopbackHttpServer::setRefusing(bool refusing)
{
    if (!m_server)
        return false;
    if (refusing) {
        m_server->close();
        return true;
    }
    return m_server->isListening() || m_server->listen(m_address, m_port);
}

QList<HttpRequestRecord> LoopbackHttpServer::requests() const
{
    QMutexLocker locker(&m_mutex);
    return m_requests;
}

int LoopbackHttpServer::requestCount() const
{
    QMutexLocker locker(&m_mutex);
    return m_requests.size();
}

void LoopbackHttpServer::accept()
{
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        // Without the server as parent, the socket lives until the disconnected lambda or the
        // destructor deletes it.
        socket->setParent(nullptr);
        // operator[] creates the connection's empty entry.
        m_connections[socket];
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_connections.erase(socket);
            socket->deleteLater();
        });
        // Bytes that arrived before readyRead was connected are read now.
        readFrom(socket);
    }
}

void LoopbackHttpServer::readFrom(QTcpSocket* socket)
{
    const auto it = m_connections.find(socket);
    if (it == m_connections.end())
        return;
    Connection& connection = it->second;
    connection.parser.feed(socket->readAll());
    HttpRequestRecord request;
    while (connection.parser.next(request)) {
        {
            QMutexLocker locker(&m_mutex);
            m_requests.append(request);
        }
        connection.waiting.append(request);
    }
    // The 400 is sent only while no answer is being written; otherwise serving goes on and the
    // failure is checked again on the next read.
    if (connection.parser.hasFailed() && !connection.busy) {
        qCWarning(lcEmulator) << "malformed HTTP request";
        socket->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
        return;
    }
    serveNext(socket);
}

void LoopbackHttpServer::serveNext(QTcpSocket* socket)
{
    const auto it = m_connections.find(socket);
    if (it == m_connections.end() || it->second.busy || it->second.waiting.isEmpty())
        return;
    Connection& connection = it->second;
    const HttpRequestRecord request = connection.waiting.takeFirst();
    const HttpAnswer answer = m_handler(request);
    // Busy is set before the kinds are checked, so Stall and Abort leave it set.
    connection.busy = true;

    if (answer.kind == HttpAnswer::Kind::Stall)
        return;
    if (answer.kind == HttpAnswer::Kind::Abort) {
        socket->abort();
        return;
    }
    const bool closeAfter =
        answer.mode == HttpBodyMode::CloseDelimited || request.header("Connection").toLower() == "close";
    const bool ends = answer.endBody;
    // The socket may be deleted before the timed writes end; the guard turns null then.
    QPointer<QTcpSocket> guard(socket);
    writeSteps(socket, answerSteps(answer, closeAfter), [this, guard, closeAfter, ends] {
        if (!guard || !ends)
            return;
        if (closeAfter) {
            guard->disconnectFromHost();
            return;
        }
        // Looked up again, as the entry may have been erased since.
        const auto it = m_connections.find(guard.data());
        if (it != m_connections.end()) {
            it->second.busy = false;
            serveNext(guard.data());
        }
    });
}

void LoopbackHttpServer::writeSteps(QTcpSocket* socket, TimedBytesList steps, std::function<void()> done)
{
    if (steps.isEmpty()) {
        done();
        return;
    }
    const TimedBytes step = steps.takeFirst();
    // The timer has the socket as context, so it is dropped with the socket; if the socket is no
    // longer connected the remaining steps and done are skipped.
    QTimer::singleShot(step.delayMs, Qt::PreciseTimer, socket, [this, socket, step, steps, done] {
        if (socket->state() != QAbstractSocket::ConnectedState)
            return;
        socket->write(step.bytes);
        socket->flush();
        writeSteps(socket, steps, done);
    });
}

} // namespace TqsTest
