#pragma once

#include "FixtureThread.h"
#include "HttpAnswer.h"
#include "HttpRequestRecord.h"

#include <QMutex>
#include <QUrl>
#include <memory>

namespace TqsTest {

class LoopbackHttpServer;

// The requests of the maker's update script. The command is not posted, so the script tells them apart
// by their form fields, in this order:
//   ActualVersion  device_number
//   Update         device_number, device_type, program_type, memory_area
//   VersionReport  device_number, device_soft_version
// Any other body is Other.
enum class ServerRequest { Other, ActualVersion, Update, VersionReport };

// Stand-in for the maker's web server on loopback, in a thread of its own. It records every request
// (method, target, headers, body) and answers from a script: each request takes the first queued answer
// for its kind of update-script request, else the first queued answer for its path, else the first
// queued answer for any request, else the default answer (an empty 404). Answering by kind keeps the
// answers right when the client posts several requests at once and they arrive in any order.
// Answers are the script's texts (ok(), error(), update()), files, stalls, trickles or resets; a refused
// connection is setRefusing(true). Thread-safe.
class ServerStub {
public:
    // The two characters ahead of the image in an update answer; the client discards them.
    static constexpr const char* UPDATE_PREFIX = "00";

    // "#OK: " and the payload.
    static HttpAnswer ok(const QByteArray& payload);
    // "#Error: " and the code in decimal.
    static HttpAnswer error(int code);
    // The answer to an update request: "#OK: ", UPDATE_PREFIX and the image in base64.
    static HttpAnswer update(const QByteArray& image);

    static ServerRequest requestKind(const HttpRequestRecord& request);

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
    // Queues an answer that only an update-script request of that kind takes.
    void enqueue(const HttpAnswer& answer, ServerRequest kind);
    void setDefaultAnswer(const HttpAnswer& answer);
    int queuedAnswers() const;

    void setRefusing(bool refusing);

    QList<HttpRequestRecord> requests() const;
    int requestCount() const;

private:
    struct Scripted {
        QByteArray path;                           // empty: any path
        ServerRequest kind = ServerRequest::Other; // Other: any request
        HttpAnswer answer;
    };

    HttpAnswer answerFor(const HttpRequestRecord& request);

    FixtureThread m_thread;
    std::unique_ptr<LoopbackHttpServer> m_server;
    quint16 m_port = 0;
    mutable QMutex m_mutex;
    QList<Scripted> m_script;
    HttpAnswer m_default = HttpAnswer::reply(404);
};

} // namespace TqsTest
