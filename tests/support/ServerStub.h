#pragma once

#include "FixtureThread.h"
#include "HttpAnswer.h"
#include "HttpRequestRecord.h"

#include <QMutex>
#include <QUrl>
#include <memory>

namespace TqsTest {

class LoopbackHttpServer;

// Stand-in for the maker's web server on loopback, in a thread of its own. It records every request
// (method, target, headers, body) and answers from a script: each request takes the first queued answer
// for its path, else the first queued answer for any path, else the default answer (an empty 404).
// Answers are texts such as "#OK: 2.11.10" or "#Error: 6", files, stalls, trickles or resets; a refused
// connection is setRefusing(true). Thread-safe.
class ServerStub {
public:
    ServerStub();
    ~ServerStub();

    ServerStub(const ServerStub&) = delete;
    ServerStub& operator=(const ServerStub&) = delete;

    // Listens on 127.0.0.1; port 0 picks a free one.
    bool listen(quint16 port = 0);
    quint16 port() const { return m_port; }
    // "http://127.0.0.1:<port>" followed by path.
    QUrl url(const QString& path = QStringLiteral("/")) const;

    // Queues an answer; with a path (without query) only requests for that path take it.
    void enqueue(const HttpAnswer& answer, const QByteArray& path = {});
    void setDefaultAnswer(const HttpAnswer& answer);
    int queuedAnswers() const;

    void setRefusing(bool refusing);

    QList<HttpRequestRecord> requests() const;
    int requestCount() const;

private:
    HttpAnswer answerFor(const HttpRequestRecord& request);

    FixtureThread m_thread;
    std::unique_ptr<LoopbackHttpServer> m_server;
    quint16 m_port = 0;
    mutable QMutex m_mutex;
    QList<QPair<QByteArray, HttpAnswer>> m_script;
    HttpAnswer m_default = HttpAnswer::reply(404);
};

} // namespace TqsTest
