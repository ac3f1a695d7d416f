/*
 * Tests the bridge transport and its helpers: address splitting, base URL building, payload
 * decoding, raw request text, and the transport's three ways of sending (raw HTTP wire, plain TCP,
 * and the default request-per-frame HTTP mode). Most slots open a TCPTransport on a local
 * ServerStub through openOnStub, queue scripted HttpAnswers on the stub, and then check the
 * transport's signals, its readAll() results and the requests the stub recorded. SilentPort plays
 * a host that never answers a connect. EventLoopWatch measures the longest gap between event-loop
 * ticks, so slow or unreachable bridges can be shown not to block the loop. cleanup() drops both
 * objects after each slot, so every slot starts from a fresh transport and stub.
 */
#include "core/managers/dm/transport/TCPTransport.h"

#include "support/EmuSampleFrames.h"
#include "support/EventLoopWatch.h"
#include "support/EventWait.h"
#include "support/InstrumentEmulator.h"
#include "support/LogCapture.h"
#include "support/ServerStub.h"
#include "support/SilentPort.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

using ZData::Transport::RawHttpWireTransport;
using ZData::Transport::TCPTransport;
namespace Bridge = ZData::Transport::Bridge;
using ZData::Transport::TTransportConfig;
using State = ZData::Transport::Abstract::ATransport::EState;
using namespace TqsTest;
using namespace TqsTest::EmuSampleFrames;

// These declarations let the support types serve as data-table columns read back with QFETCH.
Q_DECLARE_METATYPE(TqsTest::HttpAnswer)
Q_DECLARE_METATYPE(TqsTest::HttpBodyMode)
Q_DECLARE_METATYPE(TqsTest::BridgeEncoding)

namespace {

// Upper bound for every wait on a signal or condition; the wait usually ends long before it.
constexpr int WAIT_MS = 5000;
// Short enough for the time-out tests; the request timer runs 250 ms longer.
constexpr quint32 SHORT_TIMEOUT_MS = 300;
// The longest the event loop may be held while the bridge is silent: well below the time-out a blocking
// wait would hold it for, and above what a loaded machine's scheduling alone adds (bench_livesweep times
// the real stall).
constexpr double LOOP_STALL_LIMIT_MS = SHORT_TIMEOUT_MS * 2 / 3;

// A three-byte frame. Its base64url form "qgAB" and its hexadecimal form "aa0001" appear in the
// expected bodies below.
const QByteArray FRAME = QByteArray::fromHex("aa0001");
const QByteArray OCTET = "application/octet-stream";

// Parameters that select the raw HTTP wire, posting to "/" with the payload key "data". The
// time-out is in milliseconds.
QVariantMap rawWire(quint32 timeout = 2000)
{
    return {{"endpoint", "/"},
            {"timeout", timeout},
            {"payload_key", "data"},
            {"protocol", "http"},
            {"http_wire", "raw"}};
}

TTransportConfig configFor(const QString& address, const QVariantMap& parameters)
{
    TTransportConfig config;
    config.address = address;
    config.parameters = parameters;
    return config;
}

QString local(quint16 port)
{
    return QStringLiteral("127.0.0.1:%1").arg(port);
}

// The head every raw request carries, after its request line.
QByteArray rawHead(const QByteArray& host)
{
    return "Host: " + host +
           "\r\nUser-Agent: Go-http-client/1.1\r\nAccept: */*\r\nAccept-Encoding: identity\r\n"
           "Connection: keep-alive\r\n";
}

} // namespace

// The slots that use openOnStub share one transport and one stub, and cleanup() frees both after
// each slot.
class TestTcpTransport : public QObject {
    Q_OBJECT

    std::unique_ptr<TCPTransport> m_transport;
    std::unique_ptr<ServerStub> m_server;

    // A transport opened on the stub with the given parameters.
    void openOnStub(const QVariantMap& parameters)
    {
        // Requests that have no queued answer get the default reply: 200 with an empty
        // octet-stream body. The helper returns only after the transport reports open.
        m_server = std::make_unique<ServerStub>();
        QVERIFY(m_server->listen());
        m_server->setDefaultAnswer(HttpAnswer::reply(200, {}, OCTET));
        m_transport = std::make_unique<TCPTransport>();
        QVERIFY(m_transport->init());
        m_transport->setConfig(configFor(local(m_server->port()), parameters));
        m_transport->open();
        QTRY_VERIFY_WITH_TIMEOUT(m_transport->isOpen(), WAIT_MS);
    }

    // Waits until the stub has seen count requests.
    bool waitForRequests(int count, int timeout = WAIT_MS)
    {
        // Polls the stub's request count. It returns false if count is not reached within timeout.
        return TqsTest::waitFor([&] { return m_server->requestCount() >= count; }, timeout);
    }

private slots:
    void cleanup()
    {
        // The transport is released before the stub it is connected to.
        m_transport.reset();
        m_server.reset();
    }

    void splitAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::newRow("host and port") << "192.168.1.10:8080" << true << "192.168.1.10" << 8080;
        QTest::newRow("highest port") << "bridge.test:65535" << true << "bridge.test" << 65535;
        QTest::newRow("port 0") << "192.168.1.10:0" << false << "" << 0;
        QTest::newRow("port 70000") << "192.168.1.10:70000" << false << "" << 0;
        QTest::newRow("port not a number") << "192.168.1.10:http" << false << "" << 0;
        QTest::newRow("no colon: port 80") << "bridge.test" << true << "bridge.test" << 80;
        QTest::newRow("colon last: all is host") << "bridge.test:" << true << "bridge.test:" << 80;
        QTest::newRow("colon first: all is host") << ":8080" << true << ":8080" << 80;
        QTest::newRow("scheme without port") << "https://bridge.test" << false << "" << 0;
        QTest::newRow("scheme with port")
            << "https://bridge.test:8443" << true << "https://bridge.test" << 8443;
    }

    void splitAddress()
    {
        QFETCH(QString, address);
        QFETCH(bool, ok);
        QFETCH(QString, host);
        QFETCH(int, port);
        // The outputs are compared only when the split succeeds.
        QString got_host;
        quint16 got_port = 0;
        QCOMPARE(Bridge::splitAddress(address, got_host, got_port), ok);
        if (ok) {
            QCOMPARE(got_host, host);
            QCOMPARE(int(got_port), port);
        }
    }

    void baseUrl_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("url");
        QTest::newRow("plain address") << "192.168.1.10:8080"
                                       << "http://192.168.1.10:8080";
        QTest::newRow("https kept") << "https://bridge.test:8443"
                                    << "https://bridge.test:8443";
        QTest::newRow("one trailing slash removed") << "https://bridge.test/"
                                                    << "https://bridge.test";
        QTest::newRow("second trailing slash stays") << "http://bridge.test//"
                                                     << "http://bridge.test/";
        QTest::newRow("scheme is case-sensitive") << "HTTP://bridge.test"
                                                  << "http://HTTP://bridge.test";
    }

    void baseUrl()
    {
        QFETCH(QString, address);
        QFETCH(QString, url);
        QCOMPARE(Bridge::makeBaseUrl(address), url);
    }

    void badAddressFailsOpen_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("error");
        // An empty address fails with its own message. Out-of-range ports share "Bad host:port in
        // name".
        QTest::newRow("empty") << ""
                               << "TCP config not set";
        QTest::newRow("port 0") << "127.0.0.1:0"
                                << "Bad host:port in name";
        QTest::newRow("port 70000") << "127.0.0.1:70000"
                                    << "Bad host:port in name";
    }

    void badAddressFailsOpen()
    {
        QFETCH(QString, address);
        QFETCH(QString, error);
        TCPTransport transport;
        transport.init();
        transport.setConfig(configFor(address, rawWire()));
        QSignalSpy errors(&transport, &TCPTransport::signalError);
        QSignalSpy opened(&transport, &TCPTransport::signalOpened);
        // The error comes synchronously: it has already been counted when open() returns, without
        // waiting on the event loop.
        transport.open();
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.first().first().toString(), error);
        QCOMPARE(transport.state(), State::CONNECTION_ERROR);
        QCOMPARE(transport.stateText(), QStringLiteral("Connection Error"));
        QCOMPARE(opened.count(), 0);
        // A transport in the error state refuses frames with -1.
        QCOMPARE(transport.write(FRAME), qint64(-1));
    }

    void configuration_data()
    {
        QTest::addColumn<QVariantMap>("parameters");
        // postMode is compared as an integer. The rows map raw or unlisted modes to 0, JSON base64
        // to 1, form base64 to 2, form hex to 3 and multipart to 4. Mode names match regardless of
        // case.
        QTest::addColumn<int>("postMode");
        QTest::addColumn<bool>("rawWire");
        QTest::addColumn<bool>("plainTcp");
        QTest::addColumn<bool>("get");
        QTest::newRow("defaults") << QVariantMap{} << 0 << false << false << false;
        QTest::newRow("JSON in capitals")
            << QVariantMap{{"post_mode", "JSON"}} << 1 << false << false << false;
        QTest::newRow("json-b64") << QVariantMap{{"post_mode", "json-b64"}} << 1 << false << false << false;
        QTest::newRow("form-b64") << QVariantMap{{"post_mode", "form-b64"}} << 2 << false << false << false;
        QTest::newRow("urlencoded-b64")
            << QVariantMap{{"post_mode", "x-www-form-urlencoded-b64"}} << 2 << false << false << false;
        QTest::newRow("form_hex") << QVariantMap{{"post_mode", "form_hex"}} << 3 << false << false << false;
        QTest::newRow("multipart_form")
            << QVariantMap{{"post_mode", "multipart_form"}} << 4 << false << false << false;
        QTest::newRow("unlisted xml: raw body")
            << QVariantMap{{"post_mode", "xml"}} << 0 << false << false << false;
        QTest::newRow("GET") << QVariantMap{{"http_method", "GET"}} << 0 << false << false << true;
        QTest::newRow("raw wire") << QVariantMap{{"http_wire", "RAW"}} << 0 << true << false << false;
        // "protocol": "raw" selects plain TCP even when the raw HTTP wire is also requested.
        QTest::newRow("plain TCP beats the raw wire")
            << QVariantMap{{"http_wire", "raw"}, {"protocol", "raw"}} << 0 << false << true << false;
    }

    void configuration()
    {
        QFETCH(QVariantMap, parameters);
        QFETCH(int, postMode);
        QFETCH(bool, rawWire);
        QFETCH(bool, plainTcp);
        QFETCH(bool, get);
        TCPTransport transport;
        // setConfig alone sets these values; init() is not needed for them.
        transport.setConfig(configFor("127.0.0.1:8080", parameters));
        QCOMPARE(int(transport.postMode()), postMode);
        QCOMPARE(transport.isRawWire(), rawWire);
        QCOMPARE(transport.isPlainTcp(), plainTcp);
        QCOMPARE(transport.isGetMethod(), get);
        QCOMPARE(transport.config().address, QStringLiteral("127.0.0.1:8080"));
        QCOMPARE(transport.name(), QStringLiteral("TCPTransport[127.0.0.1:8080]"));
    }

    void configurationKeepsAndReplaces()
    {
        TCPTransport transport;
        // Defaults before any configuration: a 5000 ms time-out and a 30000 ms keep-alive
        // interval.
        QCOMPARE(transport.timeout(), quint32(5000));
        QCOMPARE(transport.keepAliveInterval(), quint32(30000));
        transport.setConfig(configFor("h:1", {{"payload_key", "frame"},
                                              {"timeout", 1234},
                                              {"receive_endpoint", "/rx"},
                                              {"receive_query", "a=1"},
                                              {"follow_up_get", true},
                                              {"headers", QVariantMap{{"X-B", "2"}, {"X-A", "1"}}}}));
        QCOMPARE(transport.payloadKey(), QStringLiteral("frame"));
        QCOMPARE(transport.timeout(), quint32(1234));
        QCOMPARE(transport.receiveEndpoint(), QStringLiteral("/rx"));
        QCOMPARE(transport.receiveQuery(), QStringLiteral("a=1"));
        QVERIFY(transport.followUpGet());
        // QVariantMap keeps its keys sorted, so the headers come out X-A then X-B whatever order
        // they were given in.
        const QList<QPair<QByteArray, QByteArray>> headers{{"X-A", "1"}, {"X-B", "2"}};
        QCOMPARE(transport.customHeaders(), headers);

        // An empty key keeps the previous one; the header list is emptied on every configuration.
        transport.setConfig(configFor("h:1", {{"payload_key", ""}}));
        QCOMPARE(transport.payloadKey(), QStringLiteral("frame"));
        QCOMPARE(transport.timeout(), quint32(1234));
        QVERIFY(transport.customHeaders().isEmpty());
    }

    // A configuration asking for another way keeps what earlier ones set, the settle delay included.
    void changeOfWayKeepsTheParameters_data()
    {
        QTest::addColumn<QVariantMap>("second");
        QTest::addColumn<bool>("rawWire");
        QTest::addColumn<bool>("plainTcp");
        QTest::newRow("to the raw wire") << QVariantMap{{"http_wire", "raw"}} << true << false;
        QTest::newRow("to plain TCP") << QVariantMap{{"protocol", "raw"}} << false << true;
        QTest::newRow("same way") << QVariantMap{{"endpoint", "/"}} << false << false;
    }

    void changeOfWayKeepsTheParameters()
    {
        QFETCH(QVariantMap, second);
        QFETCH(bool, rawWire);
        QFETCH(bool, plainTcp);
        TCPTransport transport;
        QVERIFY(transport.init());
        // The settle delay is set outside the configuration, so it must survive the second
        // setConfig.
        transport.setSettleDelay(77);
        transport.setConfig(configFor("h:1", {{"payload_key", "frame"},
                                              {"timeout", 1234},
                                              {"post_mode", "form_hex"},
                                              {"http_method", "get"}}));
        // The second configuration names only the new way, or nothing new at all. Every earlier
        // parameter must still hold afterwards.
        transport.setConfig(configFor("h:2", second));
        QCOMPARE(transport.isRawWire(), rawWire);
        QCOMPARE(transport.isPlainTcp(), plainTcp);
        QCOMPARE(transport.payloadKey(), QStringLiteral("frame"));
        QCOMPARE(transport.timeout(), quint32(1234));
        QCOMPARE(int(transport.postMode()), 3);
        QVERIFY(transport.isGetMethod());
        QCOMPARE(transport.settleDelay(), 77);
        QCOMPARE(transport.name(), QStringLiteral("TCPTransport[h:2]"));
        // The transport was never opened, yet the change of configuration leaves it DISCONNECTED.
        QCOMPARE(transport.state(), State::DISCONNECTED);
    }

    // After a change of way the new way carries the frames and its signals reach the transport's listeners.
    void changeOfWayCarriesTheFrames()
    {
        m_server = std::make_unique<ServerStub>();
        QVERIFY(m_server->listen());
        m_server->setDefaultAnswer(HttpAnswer::reply(200, ID_REPLY, OCTET));
        TCPTransport transport;
        QVERIFY(transport.init());
        transport.setConfig(
            configFor(local(m_server->port()),
                      {{"payload_key", "frame"}, {"post_mode", "form_hex"}, {"http_method", "get"}}));
        transport.open();
        QTRY_VERIFY_WITH_TIMEOUT(transport.isOpen(), WAIT_MS);
        // Switching to the raw wire closes the open transport, as the DISCONNECTED check below
        // shows. It must be opened again.
        transport.setConfig(configFor(local(m_server->port()), {{"http_wire", "raw"}}));
        QCOMPARE(transport.state(), State::DISCONNECTED);
        // The spies are created after the switch, so they count only signals that come from the
        // new way.
        QSignalSpy opened(&transport, &TCPTransport::signalOpened);
        QSignalSpy ready(&transport, &TCPTransport::signalDataReady);
        QSignalSpy closed(&transport, &TCPTransport::signalClosed);
        transport.open();
        QVERIFY(opened.wait(WAIT_MS));
        QCOMPARE(transport.write(FRAME), qint64(FRAME.size()));
        QVERIFY(ready.wait(WAIT_MS));
        QCOMPARE(transport.readAll(), ID_REPLY);
        QCOMPARE(m_server->requests().first().method, QByteArray("GET"));
        // The GET method, hexadecimal encoding and "frame" key from the first configuration still
        // shape the raw request.
        QCOMPARE(m_server->requests().first().target, QByteArray("/?frame=aa0001"));
        transport.close();
        QCOMPARE(closed.count(), 1);
    }

    void decodePayload_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("contentType");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QByteArray>("bytes");
        const QString json = "application/json";
        const QString form = "application/x-www-form-urlencoded";
        const QByteArray fbff = QByteArray::fromHex("fbff");
        // Rows cover JSON and form bodies in base64url, standard base64 and hexadecimal. The
        // payload key is looked up first; otherwise members named data, payload, buffer, cmd or
        // bytes are taken, and any member that is not a string or cannot be decoded is skipped. A
        // body whose content type is octet-stream is never decoded.
        QTest::newRow("JSON, base64url")
            << QByteArray("{\"data\":\"qgAB\"}") << json << "data" << true << FRAME;
        QTest::newRow("JSON, base64url without padding")
            << QByteArray("{\"data\":\"-_8\"}") << json << "data" << true << fbff;
        QTest::newRow("JSON, standard base64 with padding")
            << QByteArray("{\"data\":\"+/8=\"}") << json << "data" << true << fbff;
        QTest::newRow("JSON, hexadecimal")
            << QByteArray("{\"data\":\"aa0001\"}") << json << "data" << true << FRAME;
        // 18 bytes: their 36 hexadecimal digits are valid base64 too.
        const QByteArray frame18 = QByteArray::fromHex("aa0102030405060708090a0b0c0d0e0f1011");
        // Hexadecimal wins over base64 when the text is valid as both, so the 18 bytes come back
        // unchanged.
        QTest::newRow("JSON, hexadecimal that is also base64")
            << "{\"data\":\"" + frame18.toHex() + "\"}" << json << "data" << true << frame18;
        QTest::newRow("form, hexadecimal that is also base64")
            << "data=" + frame18.toHex() << form << "data" << true << frame18;
        QTest::newRow("JSON, payload key first")
            << QByteArray("{\"data\":\"qgAB\",\"frame\":\"-_8\"}") << json << "frame" << true << fbff;
        QTest::newRow("JSON, undecodable member skipped")
            << QByteArray("{\"data\":\"not base64!\",\"payload\":\"qgAB\"}") << json << "data" << true
            << FRAME;
        QTest::newRow("JSON, member not a string skipped")
            << QByteArray("{\"data\":5,\"buffer\":\"qgAB\"}") << json << "data" << true << FRAME;
        // Leading whitespace and a missing content type do not stop a body starting with a brace
        // from being read as JSON.
        QTest::newRow("JSON recognised without its type") << QByteArray(" {\"cmd\":\"qgAB\"}\n") << ""
                                                          << "data" << true << FRAME;
        QTest::newRow("JSON without a member")
            << QByteArray("{\"other\":\"qgAB\"}") << json << "data" << false << QByteArray();
        QTest::newRow("form member in text") << QByteArray("cmd=qgAB") << "text/plain"
                                             << "data" << true << FRAME;
        QTest::newRow("form, percent-encoded")
            << QByteArray("x=1&data=qg%41B") << form << "data" << true << FRAME;
        QTest::newRow("form, hexadecimal") << QByteArray("data=aa0001") << form << "data" << true << FRAME;
        QTest::newRow("form, undecodable member skipped")
            << QByteArray("data=%25%25&bytes=qgAB") << form << "data" << true << FRAME;
        // The text is not valid JSON, so the body is read as a form and the data member decodes.
        QTest::newRow("broken JSON falls back to the form")
            << QByteArray("{\"x\":1}&data=qgAB") << "text/plain"
            << "data" << true << FRAME;
        QTest::newRow("form without a key")
            << QByteArray("x=qgAB") << form << "data" << false << QByteArray();
        // With octet-stream the body is left as it is: decoding reports false even though the text
        // looks like a form.
        QTest::newRow("octet-stream as is")
            << QByteArray("cmd=qgAB") << QString(OCTET) << "data" << false << QByteArray();
        QTest::newRow("frame bytes") << FRAME << QString(OCTET) << "data" << false << QByteArray();
    }

    void decodePayload()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, contentType);
        QFETCH(QString, key);
        QFETCH(bool, ok);
        QFETCH(QByteArray, bytes);
        QByteArray out;
        QCOMPARE(Bridge::decodePayload(body, contentType, key, out), ok);
        if (ok)
            QCOMPARE(out, bytes);
    }

    void rawRequestText_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<int>("postMode");
        QTest::addColumn<bool>("get");
        QTest::addColumn<QByteArray>("expected");
        // Three FRAME bytes, hence Content-Length 3.
        const QByteArray octet =
            "Content-Type: application/octet-stream\r\nContent-Length: 3\r\n\r\n" + FRAME;
        // Ports 80 and 443 are left out of the Host header; any other port is appended after a
        // colon.
        QTest::newRow("port 80: host alone")
            << "10.0.0.5" << 80 << "/" << 0 << false << "POST / HTTP/1.1\r\n" + rawHead("10.0.0.5") + octet;
        QTest::newRow("port 443: host alone")
            << "10.0.0.5" << 443 << "/" << 0 << false << "POST / HTTP/1.1\r\n" + rawHead("10.0.0.5") + octet;
        QTest::newRow("port 8080: host and port") << "10.0.0.5" << 8080 << "/" << 0 << false
                                                  << "POST / HTTP/1.1\r\n" + rawHead("10.0.0.5:8080") + octet;
        // An empty endpoint is sent as "/".
        QTest::newRow("empty endpoint")
            << "h" << 80 << "" << 0 << false << "POST / HTTP/1.1\r\n" + rawHead("h") + octet;
        // The length 15 is the size of {"data":"qgAB"}, counted with its quotes and braces.
        QTest::newRow("JSON")
            << "h" << 80 << "/frame" << 1 << false
            << "POST /frame HTTP/1.1\r\n" + rawHead("h") +
                   "Content-Type: application/json\r\nContent-Length: 15\r\n\r\n{\"data\":\"qgAB\"}";
        // Both form rows count "data=" plus the encoded frame: 9 bytes for base64url and 11 for
        // hexadecimal.
        QTest::newRow("form, base64url")
            << "h" << 80 << "/" << 2 << false
            << "POST / HTTP/1.1\r\n" + rawHead("h") +
                   "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 9\r\n\r\ndata=qgAB";
        QTest::newRow("form, hex")
            << "h" << 80 << "/" << 3 << false
            << "POST / HTTP/1.1\r\n" + rawHead("h") +
                   "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 11\r\n\r\ndata=aa0001";
        // GET puts the encoded frame in the query and sends no content headers. The blank line
        // alone ends the head.
        QTest::newRow("GET, base64url")
            << "h" << 80 << "/" << 0 << true << "GET /?data=qgAB HTTP/1.1\r\n" + rawHead("h") + "\r\n";
        QTest::newRow("GET, hex") << "h" << 80 << "/" << 3 << true
                                  << "GET /?data=aa0001 HTTP/1.1\r\n" + rawHead("h") + "\r\n";
    }

    void rawRequestText()
    {
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, endpoint);
        QFETCH(int, postMode);
        QFETCH(bool, get);
        QFETCH(QByteArray, expected);
        QByteArray request;
        // buildRawRequest reports success and fills request. Mode 4 (multipart) is not among these
        // rows.
        QVERIFY(RawHttpWireTransport::buildRawRequest(FRAME, host, quint16(port), endpoint, "data", postMode,
                                                      get, request));
        QCOMPARE(request, expected);
    }

    void rawWireRequestOnTheWire()
    {
        openOnStub(rawWire());
        QCOMPARE(m_transport->write(ID_REQUEST), qint64(ID_REQUEST.size()));
        QVERIFY(waitForRequests(1));
        // The stub's port is not 80, so the Host header carries it.
        const QByteArray host = "127.0.0.1:" + QByteArray::number(m_server->port());
        QCOMPARE(m_server->requests().first().raw,
                 "POST / HTTP/1.1\r\n" + rawHead(host) +
                     "Content-Type: application/octet-stream\r\nContent-Length: " +
                     QByteArray::number(ID_REQUEST.size()) + "\r\n\r\n" + ID_REQUEST);
    }

    void multipartNotCarriedByRawWire()
    {
        QVariantMap parameters = rawWire();
        parameters.insert("post_mode", "multipart");
        openOnStub(parameters);
        QSignalSpy errors(m_transport.get(), &TCPTransport::signalError);
        // The frame is refused with -1 and one error, but the transport stays open for later
        // frames.
        QCOMPARE(m_transport->write(FRAME), qint64(-1));
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.first().first().toString(),
                 QStringLiteral("Multipart not supported in raw HTTP mode"));
        QVERIFY(m_transport->isOpen());
    }

    void rawWireAnswers_data()
    {
        QTest::addColumn<HttpAnswer>("answer");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray json = "{\"data\":\"" + ID_REPLY.toBase64() + "\"}";
        // Bodies delimited by length, by chunks and by closing the connection must all give the
        // same bytes, even when trickled or when the head is split.
        QTest::newRow("content length") << HttpAnswer::reply(200, ID_REPLY, OCTET) << ID_REPLY;
        QTest::newRow("content length, trickled")
            << HttpAnswer::reply(200, ID_REPLY, OCTET).trickle(4, 5) << ID_REPLY;
        QTest::newRow("content length zero") << HttpAnswer::reply(200, {}, OCTET) << QByteArray();
        QTest::newRow("content length, JSON decoded")
            << HttpAnswer::reply(200, json, "application/json").trickle(7, 5) << ID_REPLY;
        QTest::newRow("chunked")
            << HttpAnswer::reply(200, ID_REPLY, OCTET).withMode(HttpBodyMode::Chunked).trickle(6, 5)
            << ID_REPLY;
        // Only the length-delimited JSON row is decoded. A chunked JSON body reaches readAll()
        // unchanged.
        QTest::newRow("chunked JSON stays raw")
            << HttpAnswer::reply(200, json, "application/json").withMode(HttpBodyMode::Chunked) << json;
        QTest::newRow("close-delimited")
            << HttpAnswer::reply(200, ID_REPLY, OCTET).withMode(HttpBodyMode::CloseDelimited).trickle(10, 5)
            << ID_REPLY;
        QTest::newRow("head split inside its blank line")
            << HttpAnswer::reply(200, ID_REPLY, OCTET).splitHead(2, 30) << ID_REPLY;
        QTest::newRow("head split before its blank line")
            << HttpAnswer::reply(200, ID_REPLY, OCTET).splitHead(5, 30) << ID_REPLY;
        // A 500 status is not an error on the raw wire: its body is handed over as data.
        QTest::newRow("error page delivered as data")
            << HttpAnswer::reply(500, "oops", OCTET) << QByteArray("oops");
    }

    void rawWireAnswers()
    {
        QFETCH(HttpAnswer, answer);
        QFETCH(QByteArray, expected);
        openOnStub(rawWire());
        m_server->enqueue(answer);
        QSignalSpy ready(m_transport.get(), &TCPTransport::signalDataReady);
        QSignalSpy errors(m_transport.get(), &TCPTransport::signalError);
        QCOMPARE(m_transport->write(ID_REQUEST), qint64(ID_REQUEST.size()));
        QVERIFY(ready.wait(WAIT_MS));
        QCOMPARE(m_transport->readAll(), expected);
        // The pause lets any late second signal or error show up before the counts are checked.
        TqsTest::wait(50);
        QCOMPARE(ready.count(), 1);
        QCOMPARE(errors.count(), 0);
        QVERIFY(m_transport->isOpen());
        // A second readAll() is empty, so the body was handed over exactly once.
        QCOMPARE(m_transport->readAll(), QByteArray());
    }

    void rawWireWithEmulator_data()
    {
        QTest::addColumn<HttpBodyMode>("mode");
        QTest::addColumn<BridgeEncoding>("encoding");
        QTest::newRow("length, raw") << HttpBodyMode::ContentLength << BridgeEncoding::Raw;
        QTest::newRow("chunked, raw") << HttpBodyMode::Chunked << BridgeEncoding::Raw;
        QTest::newRow("close, raw") << HttpBodyMode::CloseDelimited << BridgeEncoding::Raw;
        QTest::newRow("length, JSON") << HttpBodyMode::ContentLength << BridgeEncoding::JsonBase64;
        QTest::newRow("close, form base64url")
            << HttpBodyMode::CloseDelimited << BridgeEncoding::FormBase64Url;
        QTest::newRow("length, form hex") << HttpBodyMode::ContentLength << BridgeEncoding::FormHex;
    }

    // Requests and replies of the emulated bridge, in every delimitation and encoding it offers.
    void rawWireWithEmulator()
    {
        QFETCH(HttpBodyMode, mode);
        QFETCH(BridgeEncoding, encoding);
        // The emulator's HTTP side is set to one delimitation and one encoding per row. The
        // transport sends the raw octet-stream body each time, and the reply must decode to
        // ID_REPLY.
        InstrumentEmulator emu(100);
        QVERIFY(emu.startHttp());
        emu.setHttpBodyMode(mode);
        emu.setHttpEncoding(encoding);
        TCPTransport transport;
        transport.init();
        transport.setConfig(configFor(emu.httpAddress(), rawWire()));
        transport.open();
        QTRY_VERIFY_WITH_TIMEOUT(transport.isOpen(), WAIT_MS);
        QSignalSpy ready(&transport, &TCPTransport::signalDataReady);
        QCOMPARE(transport.write(ID_REQUEST), qint64(ID_REQUEST.size()));
        QVERIFY(ready.wait(WAIT_MS));
        QCOMPARE(transport.readAll(), ID_REPLY);
        QCOMPARE(emu.requestCount(), 1);
        QCOMPARE(emu.httpRequests().first().body, ID_REQUEST);
    }

    void queuedFrameWaitsForTheOneInFlight_data()
    {
        QTest::addColumn<HttpBodyMode>("mode");
        QTest::newRow("length") << HttpBodyMode::ContentLength;
        QTest::newRow("chunked") << HttpBodyMode::Chunked;
        QTest::newRow("close-delimited") << HttpBodyMode::CloseDelimited;
    }

    // The queued frame goes out when the answer in flight completes, however that answer ends, and is
    // answered without waiting for a time-out.
    void queuedFrameWaitsForTheOneInFlight()
    {
        QFETCH(HttpBodyMode, mode);
        // With a 300 ms time-out the request timer runs 550 ms, so the first answer, held back 150
        // ms, arrives well before any time-out.
        openOnStub(rawWire(SHORT_TIMEOUT_MS));
        m_server->enqueue(HttpAnswer::reply(200, "first", OCTET).withMode(mode).late(150));
        m_server->enqueue(HttpAnswer::reply(200, "second", OCTET).withMode(mode));
        LogCapture log;
        QSignalSpy ready(m_transport.get(), &TCPTransport::signalDataReady);
        QCOMPARE(m_transport->write("A"), qint64(1));
        QCOMPARE(m_transport->write("BB"), qint64(2));
        // The second write is accepted but held back; one frame waits in the queue.
        QCOMPARE(m_transport->queuedFrames(), 1);
        QVERIFY(waitForRequests(1));
        TqsTest::wait(50);
        QCOMPARE(m_server->requestCount(), 1); // the second waits for the first answer

        QVERIFY(ready.wait(WAIT_MS));
        QCOMPARE(m_transport->readAll(), QByteArray("first"));
        QVERIFY(TqsTest::waitFor([&] { return ready.count() == 2; }, WAIT_MS));
        QCOMPARE(m_transport->readAll(), QByteArray("second"));
        // No time-out was logged, so the second frame went out when the first answer completed and
        // not when a timer ran out.
        QCOMPARE(log.count("raw HTTP timeout"), 0);
        const QList<HttpRequestRecord> requests = m_server->requests();
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests.at(0).body, QByteArray("A"));
        QCOMPARE(requests.at(1).body, QByteArray("BB"));
        QCOMPARE(m_transport->queuedFrames(), 0);
    }

    void silenceRetriesOnceThenCloses()
    {
        openOnStub(rawWire(SHORT_TIMEOUT_MS));
        // Every answer stalls, so both the first request and its retry go unanswered.
        m_server->setDefaultAnswer(HttpAnswer::stall());
        LogCapture log;
        QSignalSpy closing(m_transport.get(), &TCPTransport::signalClosing);
        QSignalSpy closed(m_transport.get(), &TCPTransport::signalClosed);
        QSignalSpy ready(m_transport.get(), &TCPTransport::signalDataReady);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(m_transport->write(ID_REQUEST), qint64(ID_REQUEST.size()));
        // Accepted with its full size, although it only waits behind the first frame.
        QCOMPARE(m_transport->write(KEEP_ALIVE), qint64(KEEP_ALIVE.size())); // queued behind it

        QVERIFY(waitForRequests(2));
        const qint64 retried_after = clock.elapsed();
        // The retry cannot come earlier than the request timer: 300 + 250 = 550 ms after the
        // write.
        QVERIFY2(retried_after >= SHORT_TIMEOUT_MS + 250, qPrintable(QString::number(retried_after)));
        const QString prefix = "TCPTransport[" + local(m_server->port()) + "] ";
        QCOMPARE(log.count(QtWarningMsg, "raw HTTP timeout: retrying once"), 1);
        // The warning carries the transport's name, the payload length (17, the size of
        // ID_REQUEST) and its first 16 bytes in hexadecimal separated by spaces.
        QVERIFY(log.contains(QtWarningMsg, prefix +
                                               "[TCP] !! raw HTTP timeout: retrying once, payload_bytes=17, "
                                               "payload_preview=" +
                                               QString::fromLatin1(ID_REQUEST.left(16).toHex(' '))));
        QVERIFY(closed.wait(WAIT_MS));
        QCOMPARE(closing.count(), 1);
        // Still one retry: the second silence ends the connection instead of retrying again.
        QCOMPARE(log.count(QtWarningMsg, "raw HTTP timeout: retrying once"), 1);
        QVERIFY(log.contains(QtWarningMsg, prefix + "[TCP] !! raw HTTP timeout: no response, giving up"));
        QCOMPARE(m_transport->state(), State::DISCONNECTED);
        // Giving up also drops the queued KEEP_ALIVE frame, which therefore never reaches the
        // stub.
        QCOMPARE(m_transport->queuedFrames(), 0);
        QCOMPARE(ready.count(), 0);
        const QList<HttpRequestRecord> requests = m_server->requests();
        QCOMPARE(requests.size(), 2); // the first frame twice; the queued one never went out
        QCOMPARE(requests.at(1).body, ID_REQUEST);
        // After giving up the transport is closed and refuses frames.
        QCOMPARE(m_transport->write(ID_REQUEST), qint64(-1));
    }

    void answerToTheRetryCompletes()
    {
        openOnStub(rawWire(SHORT_TIMEOUT_MS));
        // The first request stalls and the retry gets the real reply.
        m_server->enqueue(HttpAnswer::stall());
        m_server->enqueue(HttpAnswer::reply(200, ID_REPLY, OCTET));
        QSignalSpy ready(m_transport.get(), &TCPTransport::signalDataReady);
        QSignalSpy closed(m_transport.get(), &TCPTransport::signalClosed);
        QCOMPARE(m_transport->write(ID_REQUEST), qint64(ID_REQUEST.size()));
        QVERIFY(ready.wait(WAIT_MS));
        QCOMPARE(m_transport->readAll(), ID_REPLY);
        // The request is done: its timer no longer runs out.
        QTest::qWait(2 * (SHORT_TIMEOUT_MS + 250));
        QCOMPARE(closed.count(), 0);
        QVERIFY(m_transport->isOpen());
        QCOMPARE(m_server->requestCount(), 2);
    }

    // A close in the pause before the retry drops the retry with the request.
    void closeBeforeTheRetrySendsNothing()
    {
        openOnStub(rawWire(SHORT_TIMEOUT_MS));
        m_server->setDefaultAnswer(HttpAnswer::stall());
        QSignalSpy errors(m_transport.get(), &TCPTransport::signalError);
        LogCapture log;
        m_transport->write(ID_REQUEST);
        // The warning comes before the retry is sent, so the close lands in the pause between
        // them.
        QVERIFY(TqsTest::waitFor([&] { return log.count("retrying once") == 1; }, WAIT_MS));
        m_transport->close();
        TqsTest::wait(200);
        // Only the first request reached the stub, and the close raises no error.
        QCOMPARE(m_server->requestCount(), 1);
        QCOMPARE(errors.count(), 0);
    }

    // A bridge that accepts and never answers: the request times out on timers while the event loop goes on
    // serving others; the retry and the loss follow as before.
    void silentBridgeLeavesTheEventLoopFree()
    {
        openOnStub(rawWire(SHORT_TIMEOUT_MS));
        m_server->setDefaultAnswer(HttpAnswer::stall());
        LogCapture log;
        QSignalSpy closed(m_transport.get(), &TCPTransport::signalClosed);
        // Ticks are counted from before the write until the transport closes, across both
        // time-outs.
        EventLoopWatch watch;
        watch.start();
        QCOMPARE(m_transport->write(ID_REQUEST), qint64(ID_REQUEST.size()));
        QVERIFY(closed.wait(WAIT_MS));
        watch.stop();
        // No gap between ticks may exceed 200 ms, though the request and its retry together run
        // over a second.
        QVERIFY2(watch.longestGapMs() <= LOOP_STALL_LIMIT_MS,
                 qPrintable(QString::number(watch.longestGapMs())));
        // At least half the ticks that two 300 ms time-outs would allow must have run.
        QVERIFY(watch.ticks() >= int(2 * SHORT_TIMEOUT_MS) / EventLoopWatch::TICK_MS / 2);
        QCOMPARE(log.count(QtWarningMsg, "raw HTTP timeout: retrying once"), 1);
        QCOMPARE(log.count(QtWarningMsg, "raw HTTP timeout: no response, giving up"), 1);
        QCOMPARE(m_server->requestCount(), 2);
        QCOMPARE(m_transport->state(), State::DISCONNECTED);
    }

    // A bridge whose port takes no connection at all (its host gone): the connect fails after the time-out
    // without holding the event loop, and a later request starts afresh.
    void unreachableBridgeLeavesTheEventLoopFree()
    {
        openOnStub(rawWire(SHORT_TIMEOUT_MS));
        // The stub refuses connections and a SilentPort listens on its port, so a connect gets no
        // answer at all.
        m_server->setRefusing(true);
        auto silent = std::make_unique<SilentPort>();
        QVERIFY(silent->listen(m_server->port()));
        QSignalSpy errors(m_transport.get(), &TCPTransport::signalError);
        EventLoopWatch watch;
        watch.start();
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(m_transport->write(ID_REQUEST), qint64(ID_REQUEST.size()));
        QVERIFY(errors.wait(WAIT_MS));
        const qint64 failed_after = clock.elapsed();
        watch.stop();
        QVERIFY2(watch.longestGapMs() <= LOOP_STALL_LIMIT_MS,
                 qPrintable(QString::number(watch.longestGapMs())));
        // A coarse timer may end up to 5 % early.
        QVERIFY2(failed_after >= SHORT_TIMEOUT_MS * 9 / 10, qPrintable(QString::number(failed_after)));
        QCOMPARE(errors.count(), 1);
        QVERIFY(errors.first().first().toString().startsWith("Connect failed: "));
        // A failed connect after opening leaves the transport open.
        QVERIFY(m_transport->isOpen());

        // With the silent port gone and the stub accepting again, the next frame reaches the stub.
        silent.reset();
        m_server->setRefusing(false);
        QCOMPARE(m_transport->write(ID_REQUEST), qint64(ID_REQUEST.size()));
        QVERIFY(waitForRequests(1));
    }

    // The bridge gets the settle delay after accepting the connection before the request comes.
    void settleDelayBeforeTheRequest()
    {
        constexpr int SETTLE_MS = 150;
        openOnStub(rawWire());
        // A fresh transport starts with CONNECT_SETTLE_MS until setSettleDelay changes it.
        QCOMPARE(m_transport->settleDelay(), TCPTransport::CONNECT_SETTLE_MS);
        m_transport->setSettleDelay(SETTLE_MS);
        m_server->setDefaultAnswer(HttpAnswer::reply(200, ID_REPLY, OCTET));
        QSignalSpy ready(m_transport.get(), &TCPTransport::signalDataReady);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(m_transport->write(ID_REQUEST), qint64(ID_REQUEST.size()));
        QVERIFY(ready.wait(WAIT_MS));
        const qint64 answered_after = clock.elapsed();
        // The answer cannot come back sooner than the delay inserted before the request.
        QVERIFY2(answered_after >= SETTLE_MS, qPrintable(QString::number(answered_after)));
        QCOMPARE(m_transport->readAll(), ID_REPLY);
        QCOMPARE(m_server->requests().first().body, ID_REQUEST);
    }

    void refusedBridge()
    {
        // The transport is already open, so the refusal hits a request, not the opening.
        openOnStub(rawWire());
        m_server->setRefusing(true);
        QSignalSpy errors(m_transport.get(), &TCPTransport::signalError);
        // The refusal comes from the event loop, after the frame was taken.
        QCOMPARE(m_transport->write(ID_REQUEST), qint64(ID_REQUEST.size()));
        QVERIFY(errors.wait(WAIT_MS));
        QCOMPARE(errors.count(), 1);
        QVERIFY(errors.first().first().toString().startsWith("Connect failed: "));
        QVERIFY(m_transport->isOpen()); // errors after opening leave it connected

        // Accepting again is enough for the next frame to reach the stub; the transport needs no
        // reopening.
        m_server->setRefusing(false);
        QCOMPARE(m_transport->write(ID_REQUEST), qint64(ID_REQUEST.size()));
        QVERIFY(waitForRequests(1));
    }

    // The first connection is made on the event loop: open() returns at once, and a bridge that refuses it
    // or whose host is gone (a port that takes no connection) fails the opening without holding the event
    // loop, the latter after the time-out; nothing is announced as opened.
    void openFails_data()
    {
        QTest::addColumn<bool>("refusing");
        QTest::newRow("refused") << true;
        QTest::newRow("unreachable") << false;
    }

    void openFails()
    {
        // Both rows refuse at the stub; the "unreachable" row also puts a SilentPort on the same
        // port.
        QFETCH(bool, refusing);
        ServerStub server;
        QVERIFY(server.listen());
        const quint16 port = server.port();
        server.setRefusing(true);
        std::unique_ptr<SilentPort> silent;
        if (!refusing) {
            silent = std::make_unique<SilentPort>();
            QVERIFY(silent->listen(port));
        }
        TCPTransport transport;
        transport.init();
        transport.setConfig(configFor(local(port), rawWire(SHORT_TIMEOUT_MS)));
        QSignalSpy opening(&transport, &TCPTransport::signalOpening);
        QSignalSpy opened(&transport, &TCPTransport::signalOpened);
        QSignalSpy errors(&transport, &TCPTransport::signalError);
        EventLoopWatch watch;
        watch.start();
        QElapsedTimer clock;
        clock.start();
        transport.open();
        // open() must return within 200 ms, well before the 300 ms time-out of the unreachable
        // row.
        QVERIFY2(clock.elapsed() < LOOP_STALL_LIMIT_MS, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(opening.count(), 1);
        // The opening is under way: state CONNECTING, not yet open.
        QCOMPARE(transport.state(), State::CONNECTING);
        QVERIFY(!transport.isOpen());
        // A second open while connecting changes nothing.
        transport.open();
        QCOMPARE(opening.count(), 1);
        QVERIFY(errors.wait(WAIT_MS));
        const qint64 failed_after = clock.elapsed();
        watch.stop();
        QVERIFY2(watch.longestGapMs() <= LOOP_STALL_LIMIT_MS,
                 qPrintable(QString::number(watch.longestGapMs())));
        // Only the unreachable case waits for the time-out; a refusal may fail at once.
        if (!refusing) // A coarse timer may end up to 5 % early.
            QVERIFY2(failed_after >= SHORT_TIMEOUT_MS * 9 / 10, qPrintable(QString::number(failed_after)));
        QCOMPARE(errors.count(), 1);
        QVERIFY(errors.first().first().toString().startsWith("Connect failed: "));
        // The failure moves the transport to CONNECTION_ERROR, where writes return -1.
        QCOMPARE(transport.state(), State::CONNECTION_ERROR);
        QCOMPARE(opened.count(), 0);
        QCOMPARE(transport.write(FRAME), qint64(-1));
        // Nothing of the failed opening comes later.
        TqsTest::wait(50);
        QCOMPARE(errors.count(), 1);
    }

    // A close while the first connection is being made ends the opening: no error, no opened later.
    void closeWhileOpening()
    {
        SilentPort silent;
        QVERIFY(silent.listen());
        TCPTransport transport;
        transport.init();
        // The silent port keeps the connect pending, so close() is called while the opening is
        // still under way.
        transport.setConfig(configFor(local(silent.port()), rawWire(SHORT_TIMEOUT_MS)));
        QSignalSpy opened(&transport, &TCPTransport::signalOpened);
        QSignalSpy closed(&transport, &TCPTransport::signalClosed);
        QSignalSpy errors(&transport, &TCPTransport::signalError);
        transport.open();
        transport.close();
        QCOMPARE(closed.count(), 1);
        QCOMPARE(transport.state(), State::DISCONNECTED);
        // The wait runs 100 ms past the connect time-out, to show that the abandoned connect
        // reports nothing.
        QTest::qWait(int(SHORT_TIMEOUT_MS) + 100);
        QCOMPARE(errors.count(), 0);
        QCOMPARE(opened.count(), 0);
    }

    void openAndCloseAnnounce()
    {
        openOnStub(rawWire());
        QCOMPARE(m_transport->stateText(), "Connected to " + local(m_server->port()));
        QSignalSpy closing(m_transport.get(), &TCPTransport::signalClosing);
        QSignalSpy closed(m_transport.get(), &TCPTransport::signalClosed);
        m_transport->close();
        // A second close is ignored: each signal is counted once.
        m_transport->close();
        QCOMPARE(closing.count(), 1);
        QCOMPARE(closed.count(), 1);
        QCOMPARE(m_transport->stateText(), QStringLiteral("Disconnected"));
    }

    void plainTcp()
    {
        // Plain TCP sends the written bytes unchanged and hands back whatever bytes arrive.
        openOnStub({{"protocol", "raw"}, {"timeout", 2000}});
        QSignalSpy ready(m_transport.get(), &TCPTransport::signalDataReady);
        // The bytes go out as they are; the stub takes them for a request and its answer comes back as is.
        QCOMPARE(m_transport->write("X / HTTP/1.1\r\n\r\n"), qint64(16));
        QByteArray received;
        QVERIFY(TqsTest::waitFor(
            [&] {
                // Bytes can arrive over several reads, so they are collected until the end of the
                // answer's head.
                received += m_transport->readAll();
                return received.contains("\r\n\r\n");
            },
            WAIT_MS));
        QVERIFY(received.startsWith("HTTP/1.1 200 OK\r\n"));
        QCOMPARE(m_server->requests().first().raw, QByteArray("X / HTTP/1.1\r\n\r\n"));
    }

    // Requests mode: a JSON body that arrives in pieces is decoded once, whole.
    void requestsModeDecodesTheWholeBody()
    {
        // Without "http_wire", the transport works in requests mode; the "json" post mode wraps
        // the frame in JSON with standard base64.
        openOnStub({{"post_mode", "json"}, {"timeout", 2000}});
        const QByteArray json = "{\"data\":\"" + ID_REPLY.toBase64() + "\"}";
        m_server->enqueue(HttpAnswer::reply(200, json, "application/json").trickle(5, 20));
        QSignalSpy ready(m_transport.get(), &TCPTransport::signalDataReady);
        QSignalSpy errors(m_transport.get(), &TCPTransport::signalError);
        QCOMPARE(m_transport->write(ID_REQUEST), qint64(ID_REQUEST.size()));
        QVERIFY(ready.wait(WAIT_MS));
        QCOMPARE(m_transport->readAll(), ID_REPLY);
        // One signal for the whole body, although it was trickled in pieces.
        QCOMPARE(ready.count(), 1);
        QCOMPARE(errors.count(), 0);

        const HttpRequestRecord request = m_server->requests().first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.target, QByteArray("/"));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
        // Requests mode sends the same User-Agent as rawHead gives the raw wire.
        QCOMPARE(request.header("User-Agent"), QByteArray("Go-http-client/1.1"));
        QCOMPARE(request.body, "{\"data\":\"" + ID_REQUEST.toBase64() + "\"}");
    }

    void requestsModePostBodies_data()
    {
        QTest::addColumn<QString>("postMode");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        // An empty post mode posts the frame itself as octet-stream.
        QTest::newRow("raw") << "" << OCTET << FRAME;
        QTest::newRow("json") << "json" << QByteArray("application/json")
                              << QByteArray("{\"data\":\"qgAB\"}");
        QTest::newRow("form base64url")
            << "form_base64" << QByteArray("application/x-www-form-urlencoded") << QByteArray("data=qgAB");
        QTest::newRow("form hex") << "form_hex" << QByteArray("application/x-www-form-urlencoded")
                                  << QByteArray("data=aa0001");
        // The boundary varies, so the row gives only the Content-Type prefix before it. The body
        // is checked separately below.
        QTest::newRow("multipart") << "multipart" << QByteArray("multipart/form-data; boundary=")
                                   << QByteArray();
    }

    void requestsModePostBodies()
    {
        QFETCH(QString, postMode);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        openOnStub({{"post_mode", postMode}, {"timeout", 2000}});
        m_transport->write(FRAME);
        QVERIFY(waitForRequests(1));
        const HttpRequestRecord request = m_server->requests().first();
        QCOMPARE(request.method, QByteArray("POST"));
        QVERIFY2(request.header("Content-Type").startsWith(contentType), request.header("Content-Type"));
        if (postMode != "multipart") {
            QCOMPARE(request.body, body);
            return;
        }
        // The boundary is whatever follows "boundary=" in the request's Content-Type header.
        const QByteArray boundary = request.header("Content-Type").mid(contentType.size());
        QVERIFY(boundary.startsWith("----QuillonBoundary"));
        QCOMPARE(request.body,
                 "--" + boundary +
                     "\r\nContent-Disposition: form-data; name=\"data\"; filename=\"data.bin\"\r\n"
                     "Content-Type: application/octet-stream\r\n\r\n" +
                     FRAME + "\r\n--" + boundary + "--\r\n");
    }

    void requestsModeFollowUpGet()
    {
        // The POST gets 204 and the first GET gets an empty 200. Only the third request returns a
        // form body that decodes to FRAME.
        openOnStub({{"follow_up_get", true}, {"receive_query", "id=7"}, {"timeout", 2000}});
        m_server->enqueue(HttpAnswer::reply(204));
        m_server->enqueue(HttpAnswer::reply(200));
        m_server->enqueue(HttpAnswer::reply(200, "cmd=qgAB", "text/plain"));
        QSignalSpy ready(m_transport.get(), &TCPTransport::signalDataReady);
        m_transport->write(FRAME);
        QVERIFY(ready.wait(WAIT_MS));
        QCOMPARE(m_transport->readAll(), FRAME);
        const QList<HttpRequestRecord> requests = m_server->requests();
        QCOMPARE(requests.size(), 3);
        QCOMPARE(requests.at(0).method, QByteArray("POST"));
        QCOMPARE(requests.at(0).body, FRAME);
        QCOMPARE(requests.at(1).method, QByteArray("GET"));
        // Follow-up GETs go to "/api/receive" with the configured query, since no receive endpoint
        // is set.
        QCOMPARE(requests.at(1).target, QByteArray("/api/receive?id=7"));
        QCOMPARE(requests.at(2).target, QByteArray("/api/receive?id=7"));
    }

    void requestsModeKeepAlive_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("errors");
        // Only the 500 row must raise "Keep-alive failed"; a 404 raises nothing.
        QTest::newRow("200") << 200 << 0;
        QTest::newRow("404 is no failure") << 404 << 0;
        QTest::newRow("500") << 500 << 1;
    }

    void requestsModeKeepAlive()
    {
        QFETCH(int, status);
        QFETCH(int, errors);
        // Nothing is written: the 50 ms interval alone makes the transport send "/ping".
        openOnStub({{"keep_alive_interval", 50}, {"timeout", 2000}});
        m_server->setDefaultAnswer(HttpAnswer::reply(status));
        QSignalSpy error_spy(m_transport.get(), &TCPTransport::signalError);
        QVERIFY(waitForRequests(1));
        TqsTest::wait(100);
        m_transport->close();
        QCOMPARE(m_server->requests().first().target, QByteArray("/ping"));
        QCOMPARE(error_spy.count() > 0, errors > 0);
        if (errors > 0)
            QCOMPARE(error_spy.first().first().toString(), QStringLiteral("Keep-alive failed"));
    }

    void requestsModeGet()
    {
        openOnStub(
            {{"http_method", "get"}, {"post_mode", "form_hex"}, {"endpoint", "/tx"}, {"timeout", 2000}});
        // GET with form_hex puts "data=" and the hexadecimal frame in the query. The form answer
        // decodes back to FRAME.
        m_server->enqueue(HttpAnswer::reply(200, "data=aa0001", "application/x-www-form-urlencoded"));
        QSignalSpy ready(m_transport.get(), &TCPTransport::signalDataReady);
        m_transport->write(FRAME);
        QVERIFY(ready.wait(WAIT_MS));
        QCOMPARE(m_transport->readAll(), FRAME);
        QCOMPARE(m_server->requests().first().target, QByteArray("/tx?data=aa0001"));
    }

    void requestsModeFailure()
    {
        openOnStub({{"timeout", 2000}});
        m_server->enqueue(HttpAnswer::reply(503));
        QSignalSpy errors(m_transport.get(), &TCPTransport::signalError);
        m_transport->write(FRAME);
        // A 503 raises two errors, the network error first and then the request failure, and
        // neither closes the transport.
        QVERIFY(TqsTest::waitFor([&] { return errors.count() >= 2; }, WAIT_MS));
        QVERIFY(errors.at(0).first().toString().startsWith("Network error: "));
        QVERIFY(errors.at(1).first().toString().startsWith("Request failed: "));
        QVERIFY(m_transport->isOpen());
    }
};

// Runs the slots without a GUI application. The .moc include builds the meta-object code for the
// Q_OBJECT class in this file.
QTEST_GUILESS_MAIN(TestTcpTransport)
#include "tst_tcptransport.moc"
