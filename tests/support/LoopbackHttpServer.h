#pragma once

#include "HttpAnswer.h"
#include "HttpRequestParser.h"

#include <QHostAddress>
#include <QMutex>
#include <QObject>
#include <functional>
#include <map>
#include <memory>

class QTcpServer;
class QTcpSocket;

namespace TqsTest {

// A small HTTP/1.1 server for fixtures. It records every request (method, target, headers, body) and
// answers each from the handler, one request at a time per connection, keeping the connection open
// unless the answer is close-delimited or the request asked for "Connection: close".
// Event-driven: it lives and answers in the thread it was created in (FixtureThread); requests() is
// thread-safe.
class LoopbackHttpServer : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<HttpAnswer(const HttpRequestRecord&)>;

    explicit LoopbackHttpServer(Handler handler, QObject* parent = nullptr);
    ~LoopbackHttpServer() override;

    bool listen(const QHostAddress& address, quint16 port = 0);
    QHostAddress address() const { return m_address; }
    quint16 port() const { return m_port; }

    // Refusing: the listener is closed, so connections are refused; otherwise it listens again on the
    // same address and port. Connections already open stay.
    bool setRefusing(bool refusing);

    QList<HttpRequestRecord> requests() const;
    int requestCount() const;

private:
    struct Connection {
        HttpRequestParser parser;
        QList<HttpRequestRecord> waiting;
        bool busy = false;
    };

    void accept();
    void readFrom(QTcpSocket* socket);
    void serveNext(QTcpSocket* socket);
    void writeSteps(QTcpSocket* socket, TimedBytesList steps, std::function<void()> done);

    Handler m_handler;
    std::unique_ptr<QTcpServer> m_server;
    QHostAddress m_address;
    quint16 m_port = 0;
    std::map<QTcpSocket*, Connection> m_connections;
    mutable QMutex m_mutex;
    QList<HttpRequestRecord> m_requests;
};

} // namespace TqsTest
