/*
 * Exercises the HTTP server stub that tests run against: answers queued by request kind, by path
 * or unkeyed, the byte framing of each answer mode, timing faults such as stalls, trickles and
 * late starts, and refused connections. init gives every test a fresh stub listening on its own
 * port, and cleanup destroys it, so queued answers and recorded requests never carry from one test
 * to the next. Most tests talk to it through RawTcpClient, which writes a hand-built request and
 * reads back the raw bytes, so headers and body framing can be compared byte for byte. One test
 * goes through QNetworkAccessManager to show that a real HTTP client accepts the answers.
 */
#include "support/RawTcpClient.h"
#include "support/ServerStub.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace TqsTest;

// These declarations let QTest data columns and QFETCH carry HttpAnswer and ServerRequest values.
Q_DECLARE_METATYPE(TqsTest::HttpAnswer)
Q_DECLARE_METATYPE(TqsTest::ServerRequest)

namespace {

// This is an upper bound for waits that should succeed; checks that nothing arrives use a short
// 300 ms read instead.
constexpr int WAIT_MS = 3000;

// "Connection: close" lets the server end the connection after answering, which is what lets
// readUntilClosed return.
QByteArray getRequest(const QByteArray& path)
{
    return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
}

// This is the status line and content type that every text answer starts with; the expected
// answers append the framing lines that follow them.
const QByteArray TEXT_HEAD = "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=UTF-8\r\n";

// The three forms differ only in their field sets, and requestKind sorts requests by exactly those
// sets.
const QByteArray VERSION_FORM = "device_number=1-2-3";
const QByteArray UPDATE_FORM = "device_number=1-2-3&device_type=100&program_type=1&memory_area=0";
const QByteArray REPORT_FORM = "device_number=1-2-3&device_soft_version=1.2.3";

// The length comes from the form itself: VERSION_FORM is 19 bytes, so its request carries
// "Content-Length: 19".
QByteArray formPost(const QByteArray& form)
{
    return "POST /android/update.php HTTP/1.1\r\nHost: 127.0.0.1\r\n"
           "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
           QByteArray::number(form.size()) + "\r\nConnection: close\r\n\r\n" + form;
}

} // namespace

class TestServerStub : public QObject {
    Q_OBJECT

private slots:
    // A port of 0 would mean listen() had not bound a real port, and every connectTo below relies
    // on that port.
    void init()
    {
        m_stub = std::make_unique<ServerStub>();
        QVERIFY(m_stub->listen());
        QVERIFY(m_stub->port() != 0);
    }

    void cleanup() { m_stub.reset(); }

    // This is a round trip through Qt's own network stack, checking both the answer the client
    // receives and the request the stub records.
    void formPostIsRecordedAndAnswered()
    {
        m_stub->enqueue(HttpAnswer::text("#OK: 2.11.10"));
        QNetworkAccessManager manager;
        QNetworkRequest request(m_stub->url(QStringLiteral("/android/update.php")));
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArray("application/x-www-form-urlencoded"));
        const QByteArray form = "device_number=1-2-3&device_type=100&program_type=1&memory_area=0";
        QNetworkReply* reply = manager.post(request, form);
        // The spy can be attached after post(), because the reply only finishes once the event
        // loop runs inside wait().
        QSignalSpy finished(reply, &QNetworkReply::finished);
        QVERIFY(finished.wait(WAIT_MS));
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QCOMPARE(reply->readAll(), QByteArray("#OK: 2.11.10"));
        reply->deleteLater();

        QCOMPARE(m_stub->requestCount(), 1);
        const HttpRequestRecord recorded = m_stub->requests().first();
        QCOMPARE(recorded.method, QByteArray("POST"));
        QCOMPARE(recorded.target, QByteArray("/android/update.php"));
        // The header is looked up in lower case while Qt sends it as "Content-Type", so the test
        // expects header() to match names regardless of case.
        QCOMPARE(recorded.header("content-type"), QByteArray("application/x-www-form-urlencoded"));
        QCOMPARE(recorded.body, form);
    }

    // The classification depends on the exact field order and on the full field set: a reordered
    // update form, one without memory_area, and an empty body all come out as Other.
    void requestKinds_data()
    {
        QTest::addColumn<QByteArray>("form");
        QTest::addColumn<ServerRequest>("kind");
        QTest::newRow("actual version") << VERSION_FORM << ServerRequest::ActualVersion;
        QTest::newRow("update") << UPDATE_FORM << ServerRequest::Update;
        QTest::newRow("version report") << REPORT_FORM << ServerRequest::VersionReport;
        QTest::newRow("update, fields out of order")
            << QByteArray("device_type=100&device_number=1-2-3&program_type=1&memory_area=0")
            << ServerRequest::Other;
        QTest::newRow("update without memory area")
            << QByteArray("device_number=1-2-3&device_type=100&program_type=1") << ServerRequest::Other;
        QTest::newRow("empty") << QByteArray() << ServerRequest::Other;
    }

    // The record is built by hand and passed to the static requestKind, so no connection is
    // involved.
    void requestKinds()
    {
        QFETCH(QByteArray, form);
        QFETCH(ServerRequest, kind);
        HttpRequestRecord request;
        request.method = "POST";
        request.target = "/android/update.php";
        request.body = form;
        QCOMPARE(ServerStub::requestKind(request), kind);
    }

    // The start-up posts three requests at once; each takes the answer of its kind, in any order.
    void answersByRequestKind()
    {
        const QByteArray image = QByteArray::fromHex("00aaff10") + QByteArray(600, 'f');
        // Three answers are keyed by kind and one error is unkeyed. The exchanges run in a
        // different order from the queue: the bogus form matches no kind and takes the unkeyed
        // error. The second version request finds nothing left, so it gets a 404 with an empty
        // body.
        m_stub->enqueue(ServerStub::ok("2.11.10"), ServerRequest::ActualVersion);
        m_stub->enqueue(ServerStub::update(image), ServerRequest::Update);
        m_stub->enqueue(ServerStub::ok(""), ServerRequest::VersionReport);
        m_stub->enqueue(ServerStub::error(2));
        const QList<QPair<QByteArray, QByteArray>> exchanges{
            {REPORT_FORM, "#OK: "},
            {UPDATE_FORM, "#OK: " + QByteArray(ServerStub::UPDATE_PREFIX) + image.toBase64()},
            {"device_number=1-2-3&bogus=1", "#Error: 2"},
            {VERSION_FORM, "#OK: 2.11.10"},
            {VERSION_FORM, ""}};
        for (const auto& exchange : exchanges) {
            RawTcpClient client;
            QVERIFY(client.connectTo(m_stub->port()));
            QVERIFY(client.write(formPost(exchange.first)));
            const QByteArray answer = client.readUntilClosed(WAIT_MS);
            // Only the bytes after the blank line that ends the headers are compared, which is the
            // body.
            QCOMPARE(answer.mid(answer.indexOf("\r\n\r\n") + 4), exchange.second);
            // An empty expected body marks the one exchange that must come back as a 404.
            QVERIFY(answer.startsWith(exchange.second.isEmpty() ? "HTTP/1.1 404" : "HTTP/1.1 200"));
        }
        QCOMPARE(m_stub->queuedAnswers(), 0);
    }

    // What the client makes of the answers: the payload from byte 5, the code from byte 8, and the
    // image after the two discarded characters.
    void scriptAnswerTexts()
    {
        const QByteArray ok = ServerStub::ok("2.11.10").bodyBytes();
        QCOMPARE(ok, QByteArray("#OK: 2.11.10"));
        QCOMPARE(ok.mid(5), QByteArray("2.11.10"));
        const QByteArray error = ServerStub::error(6).bodyBytes();
        QCOMPARE(error, QByteArray("#Error: 6"));
        QCOMPARE(error.mid(8).toInt(), 6);
        // Two bytes plus 1025 gives a 1027-byte image. Since 1027 mod 3 is 1, its base64 text ends
        // in "==", so the round trip also covers padding.
        const QByteArray image = QByteArray::fromHex("aa55") + QByteArray(1025, '\x7f');
        const QByteArray update = ServerStub::update(image).bodyBytes();
        QVERIFY(update.startsWith("#OK: "));
        QCOMPARE(QByteArray::fromBase64(update.mid(5).mid(2)), image);
        // ok() carries only the content type; the answers rows show that Content-Length and
        // Connection are added when the answer is written.
        QCOMPARE(ServerStub::ok("x").headers,
                 (QList<QPair<QByteArray, QByteArray>>{{"Content-Type", "text/html; charset=UTF-8"}}));
    }

    // The "/b" answer is queued after the unkeyed one, yet "/b?x=1" takes it first; matching is by
    // path with the query ignored. "/a" then takes the unkeyed answer. The second "/b" finds the
    // queue empty and gets a 404.
    void scriptTakesPathAnswersFirst()
    {
        m_stub->enqueue(HttpAnswer::text("any"));
        m_stub->enqueue(HttpAnswer::text("for b"), "/b");
        QCOMPARE(m_stub->queuedAnswers(), 2);
        const QList<QPair<QByteArray, QByteArray>> exchanges{
            {"/b?x=1", "for b"}, {"/a", "any"}, {"/b", "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n"}};
        for (const auto& exchange : exchanges) {
            RawTcpClient client;
            QVERIFY(client.connectTo(m_stub->port()));
            QVERIFY(client.write(getRequest(exchange.first)));
            const QByteArray answer = client.readUntilClosed(WAIT_MS);
            QVERIFY2(answer.contains(exchange.second), answer.constData());
        }
        QCOMPARE(m_stub->queuedAnswers(), 0);
        // The first recorded request keeps its query apart from its path.
        QCOMPARE(m_stub->requests().first().path(), QByteArray("/b"));
        QCOMPARE(m_stub->requests().first().query(), QByteArray("x=1"));
    }

    // The Content-Length values are the body sizes: "#OK: 2.11.10" is 12 bytes and "#Error: 6" is
    // 9. In the chunked row, "6" is the hex size of the six-byte "#OK: x" and a zero chunk ends
    // the body. The close-delimited row has no length, so the body ends when the connection
    // closes. The abort row expects no bytes at all.
    void answers_data()
    {
        QTest::addColumn<HttpAnswer>("answer");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("ok text") << HttpAnswer::text("#OK: 2.11.10")
                                 << TEXT_HEAD + "Content-Length: 12\r\nConnection: close\r\n\r\n#OK: 2.11.10";
        QTest::newRow("error text") << HttpAnswer::text("#Error: 6")
                                    << TEXT_HEAD + "Content-Length: 9\r\nConnection: close\r\n\r\n#Error: 6";
        QTest::newRow("chunked")
            << HttpAnswer::text("#OK: x").withMode(HttpBodyMode::Chunked)
            << TEXT_HEAD + "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n6\r\n#OK: x\r\n0\r\n\r\n";
        QTest::newRow("close-delimited") << HttpAnswer::text("#OK: y").withMode(HttpBodyMode::CloseDelimited)
                                         << TEXT_HEAD + "Connection: close\r\n\r\n#OK: y";
        QTest::newRow("status") << HttpAnswer::reply(503)
                                << QByteArray("HTTP/1.1 503 Service Unavailable\r\n"
                                              "Content-Length: 0\r\nConnection: close\r\n\r\n");
        QTest::newRow("missing file") << HttpAnswer::file(QStringLiteral("/nonexistent/firmware.bin"))
                                      << QByteArray("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n"
                                                    "Connection: close\r\n\r\n");
        QTest::newRow("abort") << HttpAnswer::abort() << QByteArray();
    }

    void answers()
    {
        QFETCH(HttpAnswer, answer);
        QFETCH(QByteArray, expected);
        m_stub->enqueue(answer);
        RawTcpClient client;
        QVERIFY(client.connectTo(m_stub->port()));
        QVERIFY(client.write(getRequest("/")));
        QCOMPARE(client.readUntilClosed(WAIT_MS), expected);
        // Every mode, including abort, must end with the server closing the connection.
        QVERIFY(client.isClosed());
    }

    void fileAnswer()
    {
        // QTemporaryDir removes the directory and the image when the test ends.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("image.bin"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QByteArray image = QByteArray::fromHex("00aa01ff") + QByteArray(1000, 'x');
        file.write(image);
        file.close();
        m_stub->enqueue(HttpAnswer::file(path));
        RawTcpClient client;
        QVERIFY(client.connectTo(m_stub->port()));
        QVERIFY(client.write(getRequest("/fw")));
        const QByteArray answer = client.readUntilClosed(WAIT_MS);
        // The length is four bytes from the hex plus 1000 'x', which gives 1004. The file answer
        // is sent as application/octet-stream rather than text.
        QVERIFY(answer.startsWith(
            "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: 1004\r\n"));
        QVERIFY(answer.endsWith("\r\n\r\n" + image));
    }

    // A stalled answer still records the request, sends nothing within 300 ms, and keeps the
    // connection open.
    void stall()
    {
        m_stub->enqueue(HttpAnswer::stall());
        RawTcpClient client;
        QVERIFY(client.connectTo(m_stub->port()));
        QVERIFY(client.write(getRequest("/")));
        QCOMPARE(client.read(1, 300), QByteArray());
        QVERIFY(!client.isClosed());
        QCOMPARE(m_stub->requestCount(), 1);
    }

    void stallAfterFirstBytes()
    {
        // The body "#OK: 0123456789" is 15 bytes. The headers go out whole, then only the first
        // five body bytes, "#OK: ", before the answer stops.
        m_stub->enqueue(HttpAnswer::text("#OK: 0123456789").stallAfter(5));
        RawTcpClient client;
        QVERIFY(client.connectTo(m_stub->port()));
        QVERIFY(client.write(getRequest("/")));
        const QByteArray expected = TEXT_HEAD + "Content-Length: 15\r\nConnection: close\r\n\r\n#OK: ";
        QCOMPARE(client.read(expected.size(), WAIT_MS), expected);
        QCOMPARE(client.read(1, 300), QByteArray());
        QVERIFY(!client.isClosed());
    }

    void trickleAndLate()
    {
        // The late start delays the first byte by at least 100 ms. The 12-byte body goes out four
        // bytes at a time with 80 ms between pieces, which gives two gaps and at least 160 ms
        // more.
        m_stub->enqueue(HttpAnswer::text("#OK: 0123456").trickle(4, 80).late(100));
        RawTcpClient client;
        QVERIFY(client.connectTo(m_stub->port()));
        QElapsedTimer clock;
        clock.start();
        QVERIFY(client.write(getRequest("/")));
        QCOMPARE(client.read(1, WAIT_MS), QByteArray("H"));
        QVERIFY(clock.elapsed() >= 100);
        const QByteArray rest = client.readUntilClosed(WAIT_MS);
        QVERIFY(rest.endsWith("\r\n\r\n#OK: 0123456"));
        QVERIFY(clock.elapsed() >= 100 + 2 * 80); // three pieces of at most four bytes
    }

    void refusedConnections()
    {
        // While refusing, the port turns connections away with ConnectionRefusedError. Once
        // refusing is cleared, the same port accepts again, and the default answer serves a
        // request that has nothing queued.
        m_stub->setRefusing(true);
        RawTcpClient refused;
        QVERIFY(!refused.connectTo(m_stub->port()));
        QCOMPARE(refused.error(), QAbstractSocket::ConnectionRefusedError);
        m_stub->setRefusing(false);
        m_stub->setDefaultAnswer(HttpAnswer::text("#OK: back"));
        RawTcpClient client;
        QVERIFY(client.connectTo(m_stub->port()));
        QVERIFY(client.write(getRequest("/")));
        QVERIFY(client.readUntilClosed(WAIT_MS).endsWith("#OK: back"));
    }

private:
    // This is held by pointer so that init and cleanup can create and destroy a separate stub for
    // each test.
    std::unique_ptr<ServerStub> m_stub;
};

QTEST_GUILESS_MAIN(TestServerStub)
#include "tst_server_stub.moc"
