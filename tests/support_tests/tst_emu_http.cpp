/*
 * Tests the instrument emulator's HTTP front end by talking raw HTTP to it over TCP and checking
 * the exact reply bytes. Each test gets a fresh emulator from init(), sets a body mode, an
 * encoding or an injected fault, posts a frame with post(), and compares what RawTcpClient reads
 * back. The data-driven tests pair a request frame with the expected bytes on the wire. The
 * emulator also keeps what it received, through requestCount() and httpRequests(). The last test
 * runs the standalone emulator program and parses the port it prints.
 */
#include "support/EmuSampleFrames.h"
#include "support/InstrumentEmulator.h"
#include "support/RawTcpClient.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

using namespace TqsTest;
using namespace TqsTest::EmuSampleFrames;

// Registering these enums is what lets QTest::addColumn and QFETCH carry them as column values in
// the data tables.
Q_DECLARE_METATYPE(TqsTest::HttpBodyMode)
Q_DECLARE_METATYPE(TqsTest::BridgeEncoding)

namespace {

// Upper bound for reads that expect data. Reads that expect silence use much shorter timeouts, so
// those tests don't stall for the full three seconds.
constexpr int WAIT_MS = 3000;

// A request as the application's raw HTTP wire writes it.
QByteArray post(quint16 port, const QByteArray& frame, const QByteArray& path = "/")
{
    // Host is built from the port and Content-Length from frame.size(), so the request is well
    // formed for any frame. For an empty frame the head ends with Content-Length: 0 and no body
    // follows.
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) +
           "\r\nUser-Agent: Go-http-client/1.1\r\nAccept: */*\r\nAccept-Encoding: identity\r\n"
           "Connection: keep-alive\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
           QByteArray::number(frame.size()) + "\r\n\r\n" + frame;
}

// This is the status line and content type shared by every raw reply. Callers append the one
// framing header (Content-Length, Transfer-Encoding or Connection: close) and the blank line.
const QByteArray OCTET_HEAD = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n";

} // namespace

// Each private slot is a QtTest case. Slots ending in _data fill the table that the slot of the
// same name reads row by row.
class TestEmuHttp : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // A new emulator per test means body modes, encodings and faults set by one test cannot
        // leak into the next.
        m_emu = std::make_unique<InstrumentEmulator>(100);
        QVERIFY(m_emu->startHttp());
        QVERIFY(m_emu->httpPort() != 0);
        // The address must be the loopback host with the bound port, and that port must be
        // non-zero.
        QCOMPARE(m_emu->httpAddress(), QStringLiteral("127.0.0.1:%1").arg(m_emu->httpPort()));
    }

    void cleanup() { m_emu.reset(); }

    void bodyModes_data()
    {
        QTest::addColumn<HttpBodyMode>("mode");
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<bool>("closes");
        // Content-Length 29 is the size of ID_REPLY. The chunked row writes the same size as the
        // hex chunk length 1d, which is 29.
        QTest::newRow("length") << HttpBodyMode::ContentLength << ID_REQUEST
                                << OCTET_HEAD + "Content-Length: 29\r\n\r\n" + ID_REPLY << false;
        QTest::newRow("chunked") << HttpBodyMode::Chunked << ID_REQUEST
                                 << OCTET_HEAD + "Transfer-Encoding: chunked\r\n\r\n1d\r\n" + ID_REPLY +
                                        "\r\n0\r\n\r\n"
                                 << false;
        QTest::newRow("close") << HttpBodyMode::CloseDelimited << ID_REQUEST
                               << OCTET_HEAD + "Connection: close\r\n\r\n" + ID_REPLY << true;
        // A KEEP_ALIVE frame gets no reply frame, so each body mode sends an empty body: length 0,
        // a lone terminating chunk, or nothing before the close.
        QTest::newRow("no reply, length")
            << HttpBodyMode::ContentLength << KEEP_ALIVE << OCTET_HEAD + "Content-Length: 0\r\n\r\n"
            << false;
        QTest::newRow("no reply, chunked") << HttpBodyMode::Chunked << KEEP_ALIVE
                                           << OCTET_HEAD + "Transfer-Encoding: chunked\r\n\r\n0\r\n\r\n"
                                           << false;
        QTest::newRow("no reply, close")
            << HttpBodyMode::CloseDelimited << KEEP_ALIVE << OCTET_HEAD + "Connection: close\r\n\r\n"
            << true;
    }

    void bodyModes()
    {
        QFETCH(HttpBodyMode, mode);
        QFETCH(QByteArray, frame);
        QFETCH(QByteArray, expected);
        QFETCH(bool, closes);
        m_emu->setHttpBodyMode(mode);
        RawTcpClient client;
        QVERIFY(client.connectTo(m_emu->httpPort()));
        QVERIFY(client.write(post(m_emu->httpPort(), frame)));
        QCOMPARE(client.read(expected.size(), WAIT_MS), expected);
        // In keep-alive modes, waiting 100 ms must yield no extra bytes and no close. In close
        // mode, the full wait must end with the peer closing and nothing after the body.
        QCOMPARE(client.readUntilClosed(closes ? WAIT_MS : 100), QByteArray());
        QCOMPARE(client.isClosed(), closes);
        QCOMPARE(m_emu->requestCount(), 1);

        // The header lookup finds the Host header written by post() under the lowercase name
        // "host", so the lookup does not depend on case.
        const HttpRequestRecord request = m_emu->httpRequests().first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.target, QByteArray("/"));
        QCOMPARE(request.header("host"), "127.0.0.1:" + QByteArray::number(m_emu->httpPort()));
        QCOMPARE(request.header("User-Agent"), QByteArray("Go-http-client/1.1"));
        QCOMPARE(request.body, frame);
    }

    void encodings_data()
    {
        QTest::addColumn<BridgeEncoding>("encoding");
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        const QByteArray json = "application/json";
        const QByteArray form = "application/x-www-form-urlencoded";
        // Raw passes the reply frame through as octet-stream. The other rows wrap it as JSON with
        // padded standard base64, as a form field with unpadded URL-safe base64, or as a form
        // field in hex.
        QTest::newRow("raw") << BridgeEncoding::Raw << ID_REQUEST << QByteArray("application/octet-stream")
                             << ID_REPLY;
        QTest::newRow("json, standard base64 with padding")
            << BridgeEncoding::JsonBase64 << ID_REQUEST << json
            << "{\"data\":\"" + ID_REPLY.toBase64() + "\"}";
        QTest::newRow("form, URL-safe base64 without padding")
            << BridgeEncoding::FormBase64Url << ID_REQUEST << form
            << "data=" + ID_REPLY.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
        QTest::newRow("form, hexadecimal")
            << BridgeEncoding::FormHex << ID_REQUEST << form << "data=" + ID_REPLY.toHex();
        // With no reply frame, the encoded body is empty, but the Content-Type still matches the
        // encoding.
        QTest::newRow("no reply, json") << BridgeEncoding::JsonBase64 << KEEP_ALIVE << json << QByteArray();
        QTest::newRow("no reply, form") << BridgeEncoding::FormHex << KEEP_ALIVE << form << QByteArray();
    }

    void encodings()
    {
        QFETCH(BridgeEncoding, encoding);
        QFETCH(QByteArray, frame);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        m_emu->setHttpEncoding(encoding);
        RawTcpClient client;
        QVERIFY(client.connectTo(m_emu->httpPort()));
        QVERIFY(client.write(post(m_emu->httpPort(), frame)));
        // Every encoding answers with a Content-Length body, so the expected length comes from the
        // encoded body and not from the raw frame.
        const QByteArray expected = "HTTP/1.1 200 OK\r\nContent-Type: " + contentType +
                                    "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" +
                                    body;
        QCOMPARE(client.read(expected.size(), WAIT_MS), expected);
    }

    void splitEncodedReplyKeepsItsPauses()
    {
        m_emu->setHttpEncoding(BridgeEncoding::FormHex);
        // split(10, 150) sends the reply in 10-byte pieces with a pause between them. Here the cut
        // falls after the first 10 bytes of the hex-encoded body, not of the raw frame.
        m_emu->lock()->addFault(EmuFault::split(10, 150));
        RawTcpClient client;
        QVERIFY(client.connectTo(m_emu->httpPort()));
        QVERIFY(client.write(post(m_emu->httpPort(), ID_REQUEST)));
        const QByteArray body = "data=" + ID_REPLY.toHex();
        const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                                "Content-Length: " +
                                QByteArray::number(body.size()) + "\r\n\r\n";
        QCOMPARE(client.read(head.size() + 10, WAIT_MS), head + body.left(10));
        // 60 ms is well inside the 150 ms pause, so an empty read shows the rest is held back.
        QCOMPARE(client.read(1, 60), QByteArray()); // the next piece waits
        QCOMPARE(client.read(body.size() - 10, WAIT_MS), body.mid(10));
    }

    void splitReplyBecomesChunks()
    {
        m_emu->setHttpBodyMode(HttpBodyMode::Chunked);
        // In chunked mode, each split piece becomes its own chunk. The 29-byte reply goes out as
        // chunks of 10 (a), 10 (a) and 9 (9), followed by the zero-length terminator.
        m_emu->lock()->addFault(EmuFault::split(10, 150));
        RawTcpClient client;
        QVERIFY(client.connectTo(m_emu->httpPort()));
        QVERIFY(client.write(post(m_emu->httpPort(), ID_REQUEST)));
        const QByteArray first =
            OCTET_HEAD + "Transfer-Encoding: chunked\r\n\r\na\r\n" + ID_REPLY.left(10) + "\r\n";
        QCOMPARE(client.read(first.size(), WAIT_MS), first);
        QCOMPARE(client.read(1, 60), QByteArray()); // the next piece waits
        const QByteArray rest =
            "a\r\n" + ID_REPLY.mid(10, 10) + "\r\n9\r\n" + ID_REPLY.mid(20) + "\r\n0\r\n\r\n";
        QCOMPARE(client.read(rest.size(), WAIT_MS), rest);
    }

    void lateReplyDelaysTheAnswer()
    {
        m_emu->lock()->addFault(EmuFault::late(250));
        RawTcpClient client;
        QVERIFY(client.connectTo(m_emu->httpPort()));
        QElapsedTimer clock;
        // The clock starts before the request is written, so the 250 ms check covers the whole
        // round trip.
        clock.start();
        QVERIFY(client.write(post(m_emu->httpPort(), ID_REQUEST)));
        QVERIFY(!client.read(1, WAIT_MS).isEmpty());
        QVERIFY(clock.elapsed() >= 250);
    }

    void withheldReplyLeavesTheRequestUnanswered()
    {
        m_emu->lock()->addFault(EmuFault::noReply());
        RawTcpClient silent;
        QVERIFY(silent.connectTo(m_emu->httpPort()));
        QVERIFY(silent.write(post(m_emu->httpPort(), ID_REQUEST)));
        // The withheld reply leaves the connection open and silent, not closed.
        QCOMPARE(silent.read(1, 300), QByteArray());
        QVERIFY(!silent.isClosed());

        // The second request gets the normal reply, so the withheld reply affected only the first
        // request.
        RawTcpClient next; // the application retries on a fresh connection
        QVERIFY(next.connectTo(m_emu->httpPort()));
        QVERIFY(next.write(post(m_emu->httpPort(), ID_REQUEST)));
        const QByteArray expected = OCTET_HEAD + "Content-Length: 29\r\n\r\n" + ID_REPLY;
        QCOMPARE(next.read(expected.size(), WAIT_MS), expected);
    }

    void requestsOnOneConnectionAreAnsweredInOrder()
    {
        m_emu->lock()->addFault(EmuFault::late(100));
        RawTcpClient client;
        QVERIFY(client.connectTo(m_emu->httpPort()));
        // Both requests go out in a single write. The first reply is delayed by 100 ms, yet the
        // replies must still arrive in request order, back to back.
        QVERIFY(client.write(post(m_emu->httpPort(), ID_REQUEST) + post(m_emu->httpPort(), KEEP_ALIVE)));
        const QByteArray expected =
            OCTET_HEAD + "Content-Length: 29\r\n\r\n" + ID_REPLY + OCTET_HEAD + "Content-Length: 0\r\n\r\n";
        QCOMPARE(client.read(expected.size(), WAIT_MS), expected);
        QCOMPARE(m_emu->requestCount(), 2);
    }

    void requestsWithoutAFrame_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("status");
        // A wrong method or path gives 404. A head that cannot be parsed, or a body without
        // exactly one whole frame, gives 400.
        QTest::newRow("GET") << QByteArray("GET / HTTP/1.1\r\nHost: x\r\n\r\n")
                             << QByteArray("404 Not Found");
        QTest::newRow("other path") << QByteArray("POST /api HTTP/1.1\r\nContent-Length: 0\r\n\r\n")
                                    << QByteArray("404 Not Found");
        QTest::newRow("no frame in the body")
            << QByteArray("POST / HTTP/1.1\r\nContent-Length: 3\r\n\r\nabc") << QByteArray("400 Bad Request");
        QTest::newRow("malformed head") << QByteArray("garbage\r\n\r\n") << QByteArray("400 Bad Request");
        // The application posts exactly one frame per request; anything else is a fault on its side.
        const QList<QPair<const char*, QByteArray>> bodies{
            {"bytes before the frame", QByteArray::fromHex("00") + ID_REQUEST},
            {"bytes after the frame", ID_REQUEST + QByteArray::fromHex("00")},
            {"two frames", ID_REQUEST + ID_REQUEST_2},
            {"frame without its CRC", ID_REQUEST.left(ID_REQUEST.size() - 4)},
            {"frame as base64", ID_REQUEST.toBase64()}};
        // Each body gets its own matching Content-Length, so the body content is the only thing
        // wrong in these rows.
        for (const auto& body : bodies) {
            QTest::newRow(body.first) << "POST / HTTP/1.1\r\nContent-Type: application/octet-stream\r\n"
                                         "Content-Length: " +
                                             QByteArray::number(body.second.size()) + "\r\n\r\n" + body.second
                                      << QByteArray("400 Bad Request");
        }
    }

    void requestsWithoutAFrame()
    {
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, status);
        RawTcpClient client;
        QVERIFY(client.connectTo(m_emu->httpPort()));
        QVERIFY(client.write(request));
        const QByteArray line = "HTTP/1.1 " + status + "\r\n";
        // Only the status line is compared. A count of zero shows that rejected requests are never
        // recorded.
        QCOMPARE(client.read(line.size(), WAIT_MS), line);
        QCOMPARE(m_emu->requestCount(), 0);
    }

    void refusedConnections()
    {
        // The port is saved before refusing starts, and the later connection reuses it, so the
        // emulator keeps the same port while refusing.
        const quint16 port = m_emu->httpPort();
        m_emu->setHttpRefusing(true);
        RawTcpClient refused;
        QVERIFY(!refused.connectTo(port));
        QCOMPARE(refused.error(), QAbstractSocket::ConnectionRefusedError);

        m_emu->setHttpRefusing(false);
        RawTcpClient client;
        QVERIFY(client.connectTo(port));
        QVERIFY(client.write(post(port, ID_REQUEST)));
        QVERIFY(client.read(OCTET_HEAD.size(), WAIT_MS).startsWith("HTTP/1.1 200"));
    }

    void programServesHttp()
    {
        QProcess program;
        // Port 0 lets the system pick a free port. The program reports the port it chose on its
        // first output line.
        program.start(QStringLiteral(TQS_BINARY_DIR "/tests/tqs-emulator"),
                      {QStringLiteral("--http"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--body"),
                       QStringLiteral("close"), QStringLiteral("--encoding"), QStringLiteral("form-hex"),
                       QStringLiteral("--bootloader")});
        QVERIFY(program.waitForStarted(WAIT_MS));
        QTRY_VERIFY_WITH_TIMEOUT(program.canReadLine(), WAIT_MS);
        const QString line = QString::fromLocal8Bit(program.readLine()).trimmed();
        QVERIFY2(line.startsWith(QLatin1String("http: 127.0.0.1:")), qPrintable(line));
        // The port is the text after the last colon in that line.
        const quint16 port = quint16(line.section(QLatin1Char(':'), -1).toUInt());

        RawTcpClient client;
        QVERIFY(client.connectTo(port));
        QVERIFY(client.write(post(port, QByteArray::fromHex("aa01d00000ffff00000000fe2f07dfbc7a"))));
        // The close body mode means the reply has no length header, so the reply is read until the
        // program closes the connection.
        const QByteArray answer = client.readUntilClosed(WAIT_MS);
        QVERIFY(answer.startsWith("HTTP/1.1 200 OK\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                                  "Connection: close\r\n\r\ndata="));
        // The number 5 skips the "data=" prefix, and the rest of the answer is decoded from hex.
        const QByteArray reply = QByteArray::fromHex(answer.mid(answer.indexOf("data=") + 5));
        QCOMPARE(reply.mid(5, 2), QByteArray::fromHex("6410")); // boot loader
        // The program logs the request it received as its next output line.
        QTRY_VERIFY_WITH_TIMEOUT(program.canReadLine(), WAIT_MS);
        QCOMPARE(QString::fromLocal8Bit(program.readLine()).trimmed(),
                 QStringLiteral("<< 0xd001 arg 0 len 0 index 0"));

        // The program keeps serving until it is killed, and waitForFinished confirms that it has
        // exited.
        program.kill();
        QVERIFY(program.waitForFinished(WAIT_MS));
    }

private:
    // Created in init() and destroyed in cleanup(), so each test case gets its own emulator and
    // port.
    std::unique_ptr<InstrumentEmulator> m_emu;
};

// Builds main() around a QCoreApplication with no GUI and runs every test slot of TestEmuHttp.
QTEST_GUILESS_MAIN(TestEmuHttp)
#include "tst_emu_http.moc"
