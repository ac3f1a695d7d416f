/*
 * Tests the MServer client singleton against a local HTTP stub. Each test points the client at a
 * fresh ServerStub and queues canned answers. It starts a request directly or through the device
 * command queue, then checks the posted form, the parsed result code and message, the cached
 * update image, the retry timing and the log output. initTestCase brings the singletons up once in
 * a fixed order. init and cleanup rebuild the stub and empty the queue around every test, so no
 * answer, request record or queue element carries over into the next test.
 */
#include "support/EventWait.h"
#include "support/LogCapture.h"
#include "support/PatternBytes.h"
#include "support/RecordingBoxPresenter.h"
#include "support/ServerStub.h"

#include "core/configurator/AppConfigurator.h"
#include "core/configurator/ServicesRepo.h"
#include "core/managers/EServerCommands.h"
#include "core/managers/MDevice.h"
#include "core/managers/MLocalization.h"
#include "core/managers/MServer.h"
#include "core/managers/MSettings.h"
#include "core/managers/dm/CommandQueue.h"
#include "core/managers/dm/EDeviceCommands.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace TqsTest;
using ZData::EDeviceCommands;
using ZData::EDeviceStates;
using ZData::EServerCommands;
using ZData::MDevice;
using ZData::MServer;
using ZData::TDeviceInfo;
using ZData::DM::CommandQueue;
using ZData::DM::CommandQueueElem;

// Registers HttpAnswer as a metatype so it can serve as a QTest data column with addColumn and
// QFETCH.
Q_DECLARE_METATYPE(TqsTest::HttpAnswer)

namespace {

// Upper bound for waiting on one reply. finalFailure doubles it because three attempts, each with
// its time-out and a retry gap, must fit inside the wait.
constexpr int WAIT_MS = 5000;
// Set on the client in every init. It is kept short so the time-out and retry paths finish
// quickly, and the trickling test sends its chunks at a third of it.
constexpr int REPLY_TIMEOUT_MS = 300;
// Set on the client in every init. finalFailure checks that consecutive posts are at least 95% of
// it apart: 200 * 95 / 100 = 190 ms.
constexpr int RETRY_INTERVAL_MS = 200;

// A command that neither the device manager nor the server client runs: it stays at the head.
constexpr quint16 NEXT_COMMAND = 0x1001;

// The whole url-encoded body of an actual-version post, which carries only the id "1-2-3" set by
// device() below. forms compares it byte for byte.
const QByteArray VERSION_FORM = "device_number=1-2-3";
// The device type 100 here must match the device record built below, because the client takes it
// from the device manager.
const QByteArray UPDATE_FORM = "device_number=1-2-3&device_type=100&program_type=1&memory_area=0";
// The software version is the TVersion passed to sendActualVersion: {1, 2, 3} is posted as
// "1.2.3".
const QByteArray REPORT_FORM = "device_number=1-2-3&device_soft_version=1.2.3";

// Both accessors return process-wide singletons whose state survives between tests, which is why
// init resets the host, the time-outs, the network check and the queue each time.
MServer& server()
{
    return MServer::instance();
}

CommandQueue& queue()
{
    return CommandQueue::instance();
}

// The record the device manager keeps of an instrument of type 100 with firmware 1.2.3.
TDeviceInfo device(EDeviceStates state)
{
    TDeviceInfo device;
    device.id = QStringLiteral("1-2-3");
    // The state reaches the device manager only through this full type code, so the boot loader
    // row of updateActualVersion depends on this choice.
    device.setFullType(state == EDeviceStates::BOOTLOADER ? 0x1064 : 0x0064);
    device.firmware_version = ZCore::TVersion{1, 2, 3};
    return device;
}

} // namespace

// Each private slot is one test, and the QTest runner calls init and cleanup around each one, so
// every test starts with a fresh stub and an empty queue.
class TestMServer : public QObject {
    Q_OBJECT

    QTemporaryDir _data;
    // Created in init and destroyed in cleanup, so the request log and the answer queue start
    // empty in every test.
    std::unique_ptr<ServerStub> _stub;
    // Owns the connections that a single test makes to the singletons. Resetting it in cleanup
    // breaks those connections before the next test can trigger them.
    std::unique_ptr<QObject> _context;
    QStringList _started; // queue elements that started, by command in hexadecimal

    // init calls this with MAINAPP, so only a test that changes the state needs to call it again.
    void useDevice(EDeviceStates state) { MDevice::instance().setDeviceInfo(device(state)); }

    // Runs one direct request and waits for its handled reply.
    void runRequest(const std::function<void()>& request)
    {
        // The spy has to exist before request() runs so that the reply signal is recorded. The
        // wait fails the test if no reply arrives within WAIT_MS.
        QSignalSpy replies(&server(), &MServer::signalGotReply);
        request();
        QVERIFY(replies.wait(WAIT_MS));
    }

    void runUpdateRequest(const HttpAnswer& answer)
    {
        // The answer is bound to the Update kind, so the stub serves it only to an update post.
        _stub->enqueue(answer, ServerRequest::Update);
        runRequest([] { server().requestUpdate(); });
    }

private slots:
    void initTestCase()
    {
        // The temporary directory later becomes the settings data dir, so the profile files
        // written by serverHostFromProfile land in it.
        QVERIFY(_data.isValid());
        RecordingBoxPresenter::install();
        QVERIFY(ZCore::MLocalization::instance().init());
        ZCore::MLocalization::instance().loadDefaultLanguage();
        ServicesRepo::init();
        QVERIFY(ZCore::AppConfigurator::instance().init());
        QVERIFY(queue().init());
        // Ahead of the device manager, which may finish (and so delete) the element it gets.
        connect(&queue(), &CommandQueue::signalGotCommand, this,
                [this](CommandQueueElem* elem) { _started << QString::number(elem->header.cmd, 16); });
        QVERIFY(MDevice::instance().init());
        ZCore::MSettings::instance().setDataDir(_data.path());
        QVERIFY(ZCore::MSettings::instance().init());
        // Plain HTTP is forced so the client can talk to the local stub. addresses switches this
        // off for one row and then restores it.
        server().setForceHttp(true);
        // The client is initialised last, after the settings it depends on have been loaded.
        QVERIFY(server().init());
    }

    // Settings are the only singleton that this test explicitly unloads.
    void cleanupTestCase() { ZCore::MSettings::instance().unloadSettings(); }

    void init()
    {
        _stub = std::make_unique<ServerStub>();
        QVERIFY(_stub->listen());
        // The host carries the port that the stub picked at random. setServerHost returns false
        // for a refused host, as the serverHost rows show.
        QVERIFY(server().setServerHost(QStringLiteral("127.0.0.1:%1").arg(_stub->port())));
        server().setReplyTimeoutMs(REPLY_TIMEOUT_MS);
        server().setRetryIntervalMs(RETRY_INTERVAL_MS);
        // The network check always succeeds here so that requests are posted.
        // actualVersionWithoutNetwork replaces it for its own test.
        server().setNetworkCheck([] { return true; });
        useDevice(EDeviceStates::MAINAPP);

        // Any element left behind by the previous test is dropped, and the record of started
        // elements starts empty.
        queue().clear();
        _started.clear();
        _context = std::make_unique<QObject>();
    }

    void cleanup()
    {
        // The per-test connections go first, then the queue is cleared, then the stub is destroyed
        // and stops listening.
        _context.reset();
        queue().clear();
        _stub.reset();
    }

    void addresses_data()
    {
        QTest::addColumn<bool>("force_http");
        QTest::addColumn<QString>("update_url");
        QTest::addColumn<QString>("bug_report_url");
        QTest::newRow("default") << false << "https://tovrek.example/android/update.php"
                                 << "https://tovrek.example/android/bugreport.php";
        QTest::newRow("force_http") << true << "http://tovrek.example/android/update.php"
                                    << "http://tovrek.example/android/bugreport.php";
    }

    void addresses()
    {
        QFETCH(bool, force_http);
        QFETCH(QString, update_url);
        QFETCH(QString, bug_report_url);
        // The default host is set before init, so the URL built by init shows only the effect of
        // the force_http flag.
        QVERIFY(server().setServerHost(MServer::defaultServerHost()));
        server().setForceHttp(force_http);
        // init is called again after the flag changes because updateUrl reflects the scheme only
        // after a new init.
        QVERIFY(server().init());
        QCOMPARE(server().updateUrl().toString(), update_url);
        QCOMPARE(MServer::bugReportUrl(), bug_report_url);
        // Forced HTTP is restored and the client re-initialised, so later tests keep reaching the
        // local stub.
        server().setForceHttp(true);
        QVERIFY(server().init());
    }

    void serverHost_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("name") << "updates.tovrek.example" << true;
        QTest::newRow("address and port") << "127.0.0.1:8080" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("with path") << "evil.example/x?y" << false;
        QTest::newRow("with user") << "me@tovrek.example" << false;
        QTest::newRow("with scheme") << "http://tovrek.example" << false;
        QTest::newRow("bad port") << "tovrek.example:http" << false;
    }

    void serverHost()
    {
        QFETCH(QString, host);
        QFETCH(bool, accepted);
        const QString before = server().serverHost();
        LogCapture log;
        // A refused host leaves the previous value in place and produces exactly one warning
        // naming it. An accepted host replaces the value and logs nothing.
        QCOMPARE(server().setServerHost(host), accepted);
        QCOMPARE(server().serverHost(), accepted ? host : before);
        QCOMPARE(log.contains(QtWarningMsg, "MServer >> refused server host: " + host), !accepted);
        // The update path stays the same whatever the host, whether accepted or refused.
        QVERIFY(server().updateUrl().toString().endsWith("/android/update.php"));
    }

    // The host comes from the profile; the default profile gets the default host.
    void serverHostFromProfile()
    {
        const QString module = _data.filePath(QStringLiteral("profiles/DEFAULT"));
        QVERIFY(QDir().mkpath(module));
        QFile current(module + QStringLiteral("/current.yaml"));
        QVERIFY(current.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // current.yaml in the DEFAULT profile names the stub as server_host, so loading the preset
        // must switch the client over to the stub.
        current.write("General:\n  app_ver: 2.11.10\n  app_module: DEFAULT\n  server_host: 127.0.0.1:" +
                      QByteArray::number(_stub->port()) + "\n");
        current.close();
        // The client is reset to the default host first, so that the comparison below proves the
        // value came from the profile.
        QVERIFY(server().setServerHost(MServer::defaultServerHost()));

        ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::DEFAULT);

        QCOMPARE(server().serverHost(), QStringLiteral("127.0.0.1:%1").arg(_stub->port()));
        QFile defaults(module + QStringLiteral("/default.yaml"));
        QVERIFY(defaults.open(QIODevice::ReadOnly));
        // The default profile file keeps the default host and is not overwritten with the host
        // from current.yaml.
        QVERIFY(defaults.readAll().contains("server_host: tovrek.example"));
        // The final request shows that the client really reaches the stub at the host taken from
        // the profile.
        _stub->enqueue(ServerStub::ok("2.11.10"), ServerRequest::ActualVersion);
        runRequest([] { server().requestActualVersion(); });
        QCOMPARE(server().lastMessage(), QStringLiteral("2.11.10"));
    }

    void forms_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("actual version") << int(EServerCommands::GET_ACTUAL_VERSION) << VERSION_FORM;
        QTest::newRow("update") << int(EServerCommands::GET_UPDATE) << UPDATE_FORM;
        QTest::newRow("version report") << int(EServerCommands::SEND_ACTUAL_VERSION) << REPORT_FORM;
    }

    void forms()
    {
        QFETCH(int, command);
        QFETCH(QByteArray, body);
        // A default answer is used because the kind of request differs from row to row.
        _stub->setDefaultAnswer(ServerStub::ok("1"));
        QSignalSpy sent(&server(), &MServer::signalSentRequest);
        runRequest([command] {
            switch (EServerCommands(command)) {
            case EServerCommands::GET_ACTUAL_VERSION:
                server().requestActualVersion();
                break;
            case EServerCommands::GET_UPDATE:
                server().requestUpdate();
                break;
            // This branch covers the version report row, sending version 1.2.3 to match
            // REPORT_FORM.
            default:
                server().sendActualVersion(ZCore::TVersion{1, 2, 3});
                break;
            }
        });
        // Exactly one post is sent and exactly one signal is emitted, so the client does not retry
        // a successful request.
        QCOMPARE(sent.count(), 1);
        QCOMPARE(_stub->requestCount(), 1);
        const HttpRequestRecord request = _stub->requests().first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path(), QByteArray("/android/update.php"));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
        QCOMPARE(request.body, body);
    }

    void replies_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("disabled_update");
        QTest::addColumn<QString>("warning");
        const QString error = QStringLiteral("MServer >> error text: ");
        // On success the result is the code of the request itself, the same value the trickling
        // test compares with GET_ACTUAL_VERSION, and the message is the text after the marker. The
        // marker is matched without regard to case.
        QTest::newRow("ok") << QByteArray("#OK: 2.11.10") << 11 << "2.11.10" << 0 << "";
        QTest::newRow("ok, lower case") << QByteArray("#ok: 2.11.10") << 11 << "2.11.10" << 0 << "";
        // Only "no update" also emits signalDisabledUpdate, and it does so once.
        QTest::newRow("no update") << QByteArray("#Error: 5") << 5 << "" << 1
                                   << error + "EServerCommands::E_UPDATE_NOT_AVAILABLE";
        QTest::newRow("no binary") << QByteArray("#Error: 6") << 6 << "" << 0
                                   << error + "EServerCommands::E_BIN_NOT_FOUND";
        QTest::newRow("not a number")
            << QByteArray("#Error: x") << 0 << "" << 0 << error + "EServerCommands::E_UNKNOWN";
        // Only a "#Error: " answer carries a code, and only one the server sends.
        QTest::newRow("no marker") << QByteArray("<html>  2") << 0 << "" << 0
                                   << error + "EServerCommands::E_UNKNOWN";
        QTest::newRow("request code as error")
            << QByteArray("#Error: 11") << 0 << "" << 0 << error + "EServerCommands::E_UNKNOWN";
        // 7 is the code the client uses for a lost connection, as the printer rows show, so a
        // server that sends 7 gets E_UNKNOWN.
        QTest::newRow("client-only code")
            << QByteArray("#Error: 7") << 0 << "" << 0 << error + "EServerCommands::E_UNKNOWN";
        QTest::newRow("marker without blank")
            << QByteArray("#Error:5") << 0 << "" << 0 << error + "EServerCommands::E_UNKNOWN";
        QTest::newRow("negative") << QByteArray("#Error: -1") << 0 << "" << 0
                                  << error + "EServerCommands::E_UNKNOWN";
        QTest::newRow("empty data") << QByteArray("#Error: 2") << 2 << "" << 0
                                    << error + "EServerCommands::E_EMPTY_DATA";
        // An empty reply keeps the request's own code and an empty message. It logs a request
        // failure instead of an error text.
        QTest::newRow("empty") << QByteArray() << 11 << "" << 0
                               << "MServer >> requestActualVersion: failed to get actual version";
    }

    void replies()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, result);
        QFETCH(QString, message);
        QFETCH(int, disabled_update);
        QFETCH(QString, warning);
        _stub->enqueue(HttpAnswer::text(reply), ServerRequest::ActualVersion);
        QSignalSpy disabled(&server(), &MServer::signalDisabledUpdate);
        LogCapture log;
        runRequest([] { server().requestActualVersion(); });
        QCOMPARE(server().lastCommand(), result);
        QCOMPARE(server().lastMessage(), message);
        QCOMPARE(disabled.count(), disabled_update);
        // Each row expects either no warning at all or exactly one warning.
        QCOMPARE(log.texts(QtWarningMsg), warning.isEmpty() ? QStringList() : QStringList{warning});
    }

    void versionReportIsOnlyLogged()
    {
        _stub->enqueue(ServerStub::ok(""), ServerRequest::VersionReport);
        LogCapture log;
        runRequest([] { server().sendActualVersion(ZCore::TVersion{1, 2, 3}); });
        // The reply to a version report is not parsed into a result. It is logged at debug level,
        // with no warning.
        QCOMPARE(server().lastCommand(), int(EServerCommands::SEND_ACTUAL_VERSION));
        QVERIFY(log.contains(QtDebugMsg,
                             "MServer >> nothing to do with reply: EServerCommands::SEND_ACTUAL_VERSION"));
        QCOMPARE(log.count(QtWarningMsg), 0);
    }

    // Each row first caches a good image: a reply that carries none must not leave it in place.
    void updateReplies_data()
    {
        QTest::addColumn<HttpAnswer>("answer");
        QTest::addColumn<QByteArray>("image");
        QTest::newRow("image") << ServerStub::update(patternBytes(1025)) << patternBytes(1025);
        QTest::newRow("one byte") << ServerStub::update(QByteArray(1, 'x')) << QByteArray(1, 'x');
        QTest::newRow("empty body") << HttpAnswer::text("") << QByteArray();
        QTest::newRow("prefix only") << ServerStub::ok("00") << QByteArray();
        QTest::newRow("not base64") << ServerStub::ok("00AAA*AAA") << QByteArray();
    }

    void updateReplies()
    {
        QFETCH(HttpAnswer, answer);
        QFETCH(QByteArray, image);
        // A 600-byte image is cached first, so a row whose reply yields no image must also clear
        // the old one.
        runUpdateRequest(ServerStub::update(patternBytes(600)));
        QCOMPARE(server().updateData(), patternBytes(600));

        LogCapture log;
        runUpdateRequest(answer);
        QCOMPARE(server().updateData(), image);
        const bool failed =
            log.contains(QtWarningMsg, "MServer << requestUpdate: failed to get update files");
        // The failure warning is expected exactly when the reply still counts as an update reply
        // but brings no image.
        const bool is_update_reply = server().lastCommand() == int(EServerCommands::GET_UPDATE);
        QCOMPARE(failed, is_update_reply && image.isEmpty());
        // When a good image arrives it is stored as update data, and the message stays empty.
        if (is_update_reply && !image.isEmpty())
            QCOMPARE(server().lastMessage(), QString());
    }

    // A silent or failing server: three posts in all, the retry interval apart, then the client's own
    // result; the waiting queue element is finished and device traffic goes on.
    void finalFailure_data()
    {
        QTest::addColumn<HttpAnswer>("answer");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("server_posts");
        // Columns: the answer the stub gives, the client's own result code, the text of that code
        // in the final warning, and how many posts reach the stub.
        QTest::newRow("silent") << HttpAnswer::stall() << 8 << "reply timeout" << 3;
        QTest::newRow("stalls after a few bytes")
            << HttpAnswer(HttpAnswer::text("#OK: 2.11.10")).stallAfter(4) << 8 << "reply timeout" << 3;
        QTest::newRow("server fault") << HttpAnswer::reply(500) << 7 << "lost internet connection" << 3;
        // The server is gone: no connection, so nothing reaches it.
        QTest::newRow("connection refused") << HttpAnswer() << 7 << "lost internet connection" << 0;
    }

    void finalFailure()
    {
        QFETCH(HttpAnswer, answer);
        QFETCH(int, result);
        QFETCH(QString, text);
        QFETCH(int, server_posts);
        // Every attempt gets the same answer. The refusing row also rejects connections outright.
        _stub->setDefaultAnswer(answer);
        if (server_posts == 0)
            _stub->setRefusing(true);
        QSignalSpy replies(&server(), &MServer::signalGotReply);
        QList<qint64> posted;
        QElapsedTimer clock;
        clock.start();
        // The slot records the time of each post. Its connection belongs to _context, so it ends
        // with the test.
        connect(&server(), &MServer::signalSentRequest, _context.get(),
                [&posted, &clock] { posted << clock.elapsed(); });
        bool device_traffic = false;
        LogCapture log;

        // The actual-version element comes first. It is followed by a device command whose handler
        // records that the queue moved on after the failure.
        queue().enqueueCommand(ZData::cmdCode(EDeviceCommands::S_GET_ACTUAL_VERSION), false);
        queue().enqueueWithHandler(
            ZData::cmdCode(EDeviceCommands::D_GET_DEVICE_ID),
            [&device_traffic](const ZData::TCommandHeader&) { device_traffic = true; }, 0, false);

        QVERIFY(replies.wait(WAIT_MS * 2));
        QCOMPARE(replies.count(), 1);
        QCOMPARE(server().lastCommand(), result);
        // The client emits signalSentRequest three times even when the connection is refused and
        // nothing reaches the stub.
        QCOMPARE(posted.size(), 3);
        QCOMPARE(_stub->requestCount(), server_posts);
        // Only the gaps between posts are checked, one gap for each pair of posts in a row.
        for (int i = 1; i < posted.size(); ++i)
            QVERIFY2(posted[i] - posted[i - 1] >= RETRY_INTERVAL_MS * 95 / 100,
                     qPrintable(QString::number(posted[i])));
        QVERIFY(log.contains(QtWarningMsg, "MServer >> retrying request, attempt 2 of 3 after 5 seconds..."));
        QVERIFY(log.contains(QtWarningMsg, "MServer >> retrying request, attempt 3 of 3 after 5 seconds..."));
        QVERIFY(log.contains(QtWarningMsg, "MServer >> server has encountered an error: " + text +
                                               ".\nPlease, try again later."));
        QVERIFY(device_traffic);
        // The failed server element has been finished, and the device command is now at the head
        // of the queue.
        QCOMPARE(queue().currentProcess()->header.cmd, ZData::cmdCode(EDeviceCommands::D_GET_DEVICE_ID));

        // No fourth post.
        QTest::qWait(RETRY_INTERVAL_MS + REPLY_TIMEOUT_MS);
        QCOMPARE(posted.size(), 3);
        QCOMPARE(_stub->requestCount(), server_posts);
        QCOMPARE(replies.count(), 1);
    }

    // A reply that keeps delivering within the time-out is never aborted, however long it takes.
    void tricklingReplyIsNotAborted()
    {
        _stub->enqueue(HttpAnswer(HttpAnswer::text("#OK: 2.11.10")).trickle(2, REPLY_TIMEOUT_MS / 3),
                       ServerRequest::ActualVersion);
        QElapsedTimer clock;
        clock.start();
        runRequest([] { server().requestActualVersion(); });
        // The reply took longer than one time-out in total, yet a single post was enough and its
        // text was parsed.
        QVERIFY(clock.elapsed() > REPLY_TIMEOUT_MS);
        QCOMPARE(_stub->requestCount(), 1);
        QCOMPARE(server().lastCommand(), int(EServerCommands::GET_ACTUAL_VERSION));
        QCOMPARE(server().lastMessage(), QStringLiteral("2.11.10"));
    }

    // With two requests in flight, the retry repeats the one that failed.
    void retryRepeatsTheFailedRequest()
    {
        // The stub hands out answers per request kind, in order: the first version post gets 503
        // and the retried one gets OK.
        _stub->enqueue(HttpAnswer::reply(503), ServerRequest::ActualVersion);
        _stub->enqueue(ServerStub::ok("2.11.10"), ServerRequest::ActualVersion);
        _stub->enqueue(ServerStub::update(patternBytes(10)), ServerRequest::Update);
        QSignalSpy replies(&server(), &MServer::signalGotReply);
        server().requestActualVersion();
        server().requestUpdate();
        // A retrying loop is used because the two replies arrive separately and in no fixed order.
        QTRY_COMPARE_WITH_TIMEOUT(replies.count(), 2, WAIT_MS);
        // Three posts reach the stub: two version posts and one update post.
        QCOMPARE(_stub->requestCount(), 3);
        int version_posts = 0;
        for (const HttpRequestRecord& request : _stub->requests())
            version_posts += request.body == VERSION_FORM ? 1 : 0;
        QCOMPARE(version_posts, 2);
        // The retry is the last post, and it repeats the version form rather than the update form.
        QCOMPARE(_stub->requests().last().body, VERSION_FORM);
        QCOMPARE(server().updateData(), patternBytes(10));
    }

    void actualVersionElement()
    {
        // The answer is delayed so the test can see the element still waiting at the head of the
        // queue.
        _stub->enqueue(ServerStub::ok("2.11.10").late(100), ServerRequest::ActualVersion);
        QSignalSpy replies(&server(), &MServer::signalGotReply);
        queue().enqueueCommand(ZData::cmdCode(EDeviceCommands::S_GET_ACTUAL_VERSION), false);
        queue().enqueueCommand(NEXT_COMMAND, false);
        // The element waits for its reply.
        QCOMPARE(_started, QStringList{"fff1"});
        QVERIFY(replies.wait(WAIT_MS));
        QCOMPARE(server().lastMessage(), QStringLiteral("2.11.10"));
        QCOMPARE(_started, (QStringList{"fff1", "1001"}));
        QCOMPARE(_stub->requests().first().body, VERSION_FORM);
    }

    void actualVersionWithoutNetwork()
    {
        server().setNetworkCheck([] { return false; });
        LogCapture log;
        queue().enqueueCommand(ZData::cmdCode(EDeviceCommands::S_GET_ACTUAL_VERSION), false);
        queue().enqueueCommand(NEXT_COMMAND, false);
        // Without a network the element finishes at once, so both elements have started before any
        // event loop runs.
        QCOMPARE(_started, (QStringList{"fff1", "1001"}));
        QVERIFY(log.contains(QtWarningMsg, "MServer >> no network, skipping server request"));
        // This short wait confirms that no post reaches the stub later.
        TqsTest::wait(50);
        QCOMPARE(_stub->requestCount(), 0);
    }

    void clearUpdateCache()
    {
        runUpdateRequest(ServerStub::update(patternBytes(20)));
        QCOMPARE(server().updateData(), patternBytes(20));
        LogCapture log;
        // The cache is cleared during the enqueue call itself, and no element is left in the
        // queue.
        queue().enqueueServerCommand(ZData::cmdCode(EDeviceCommands::S_CLEAR_UPDATE_CACHE), false);
        QVERIFY(server().updateData().isEmpty());
        QVERIFY(server().lastMessage().isEmpty());
        QVERIFY(log.contains(QtWarningMsg, "MServer >> cleared update cache"));
        QVERIFY(queue().isEmpty());
    }

    void updateActualVersion_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("posts");
        QTest::newRow("main application") << int(EDeviceStates::MAINAPP) << 1;
        QTest::newRow("boot loader") << int(EDeviceStates::BOOTLOADER) << 0;
    }

    void updateActualVersion()
    {
        QFETCH(int, state);
        QFETCH(int, posts);
        useDevice(EDeviceStates(state));
        _stub->enqueue(ServerStub::ok(""), ServerRequest::VersionReport);
        LogCapture log;
        queue().enqueueCommand(ZData::cmdCode(EDeviceCommands::S_UPDATE_ACTUAL_VERSION), false);
        queue().enqueueCommand(NEXT_COMMAND, false);
        // A retrying loop is used because in the main application the element waits for the report
        // reply before NEXT_COMMAND starts.
        QTRY_COMPARE_WITH_TIMEOUT(_started, (QStringList{"fff4", "1001"}), WAIT_MS);
        QCOMPARE(_stub->requestCount(), posts);
        if (posts)
            QCOMPARE(_stub->requests().first().body, REPORT_FORM);
        // The boot loader row skips the report with a warning naming the command. The main
        // application row posts the report form.
        QCOMPARE(
            log.contains(QtWarningMsg, "MServer >> device is NOT in 'app' state => nothing to do with "
                                       "command: " +
                                           EnumPrinter::toString(EDeviceCommands::S_UPDATE_ACTUAL_VERSION)),
            posts == 0);
    }

    void otherCommandsAreLeftAlone()
    {
        queue().enqueueCommand(NEXT_COMMAND, false);
        // After the wait, NEXT_COMMAND is still at the head of the queue and the client has posted
        // nothing.
        TqsTest::wait(50);
        QCOMPARE(queue().currentProcess()->header.cmd, NEXT_COMMAND);
        QCOMPARE(_stub->requestCount(), 0);
    }

    void printer_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("undefined") << -1 << "EServerCommands::UNDEFINED";
        QTest::newRow("typo kept") << 3 << "EServerCommands::E_UNKOWN_PROGRAM_TYPE";
        // Codes 7 and 8 print as readable texts, the ones finalFailure expects in its final
        // warning. The other codes print with the enum prefix.
        QTest::newRow("lost connection") << 7 << "lost internet connection";
        QTest::newRow("time-out") << 8 << "reply timeout";
        QTest::newRow("report") << 12 << "EServerCommands::SEND_ACTUAL_VERSION";
    }

    void printer()
    {
        QFETCH(int, value);
        QFETCH(QString, text);
        QCOMPARE(EnumPrinter::toString(EServerCommands(value)), text);
    }

    void printerUnknownValue()
    {
        LogCapture log;
        // A value with no name prints as its number and logs exactly one warning that names the
        // enum type.
        QCOMPARE(EnumPrinter::toString(EServerCommands(4)), QStringLiteral("4"));
        QCOMPARE(log.count(QtWarningMsg, ">> got unknown value of [ enum ZData::EServerCommands ]: 4"), 1);
    }
};

// The runner creates the application and its event loop, which the signal spies, timers and
// network replies all need.
QTEST_MAIN(TestMServer)
#include "tst_mserver.moc"
