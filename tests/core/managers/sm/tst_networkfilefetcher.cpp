/*
 * Tests NetworkFileFetcher against a local ServerStub that serves queued HttpAnswer replies. Each
 * test checks which of signalFinished and signalFailed fired, the lastFailure kind, the logged
 * warnings, and what ended up in the target file or device. init gives every test function a fresh
 * listening stub and an empty temporary folder, and cleanup drops both, so queued answers and
 * files never carry over between tests. Data-driven tests pair a _data function that adds rows
 * with a body that fetches each row. The reply time-out is exercised both through the fetcher and
 * directly on TNetworkReplyTimeout with a plain QNetworkAccessManager reply.
 */
#include "support/EventWait.h"
#include "support/FileSizeLimit.h"
#include "support/LogCapture.h"
#include "support/PatternBytes.h"
#include "support/ServerStub.h"

#include "core/managers/sm/NetworkFileFetcher.h"
#include "core/managers/sm/TNetworkReplyTimeout.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace TqsTest;
using ZData::SM::NetworkFileFetcher;
using ZData::SM::TNetworkReplyTimeout;
using Failure = ZData::SM::NetworkFileFetcher::EFailure;

// Needed so HttpAnswer can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(TqsTest::HttpAnswer)

namespace {

// An upper bound for every wait on an end signal; a passing test returns as soon as its condition
// holds, so a large value only costs time on failure.
constexpr int WAIT_MS = 5000;
// The reply time-out given to the fetcher and to TNetworkReplyTimeout; the trickle row sends data
// every TIMEOUT_MS / 3 = 100 ms, well inside it.
constexpr int TIMEOUT_MS = 300;

// Gives the lower-case hex form that the fetcher accepts as a digest; the upper-case row shows
// that the same digest in another case is a mismatch.
QByteArray sha256(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// The marker text makes a failed read differ from any expected content, including an empty one.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Reports true only when the file opened and every byte was written, so a short write fails the
// QVERIFY around it.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Waits for the fetcher's end and tells which signal it was.
struct EndWatch {
    // Both spies attach in the constructor, so an EndWatch must exist before fetch is called or an
    // early end signal would go unseen.
    QSignalSpy finished;
    QSignalSpy failed;

    explicit EndWatch(NetworkFileFetcher& fetcher)
        : finished(&fetcher, &NetworkFileFetcher::signalFinished),
          failed(&fetcher, &NetworkFileFetcher::signalFailed)
    {
    }

    // Stops at the first end of either kind; the callers then check both counts, so a second,
    // unexpected signal still shows up.
    bool waitForEnd()
    {
        return TqsTest::waitFor([this] { return finished.count() + failed.count() > 0; }, WAIT_MS);
    }
};

} // namespace

// Each private slot is one test; QtTest calls init before and cleanup after each of them, once per
// data row.
class TestNetworkFileFetcher : public QObject {
    Q_OBJECT

    std::unique_ptr<ServerStub> _stub;
    // Held by pointer so every test gets a new folder; resetting it removes the folder with
    // everything left in it.
    std::unique_ptr<QTemporaryDir> _dir;

    QString url() const { return _stub->url(QStringLiteral("/file.bin")).toString(); }
    // The target lies in the temporary folder, so listing that folder shows whether any extra file
    // was left beside it.
    QString target() const { return _dir->filePath(QStringLiteral("file.bin")); }

private slots:
    void init()
    {
        _stub = std::make_unique<ServerStub>();
        // Without a listening stub, url() would point nowhere and every fetch would fail for the
        // wrong reason.
        QVERIFY(_stub->listen());
        _dir = std::make_unique<QTemporaryDir>();
        QVERIFY(_dir->isValid());
    }

    void cleanup()
    {
        _stub.reset();
        _dir.reset();
    }

    // The file at the path is replaced only by a body that passed its digest; otherwise it keeps
    // what it held, and no temporary file is left beside it.
    void digest_data()
    {
        QTest::addColumn<QByteArray>("expected_hash");
        QTest::addColumn<bool>("finishes");
        QTest::newRow("no digest") << QByteArray() << true;
        QTest::newRow("digest matches") << sha256(patternBytes(3000)) << true;
        // A digest of 2999 bytes can never match the 3000-byte body that is served.
        QTest::newRow("digest differs") << sha256(patternBytes(2999)) << false;
        // The same digest in upper case is expected to fail, so the comparison is on the exact
        // text.
        QTest::newRow("digest in upper case") << sha256(patternBytes(3000)).toUpper() << false;
    }

    void digest()
    {
        QFETCH(QByteArray, expected_hash);
        QFETCH(bool, finishes);
        // The earlier content shows whether a failed download left the file untouched.
        QVERIFY(writeFile(target(), "what was there before"));
        _stub->enqueue(HttpAnswer::reply(200, patternBytes(3000), "application/octet-stream"));
        NetworkFileFetcher fetcher;
        EndWatch end(fetcher);
        LogCapture log;
        // An empty hash picks the overload without a digest; that is the "no digest" row.
        if (expected_hash.isEmpty())
            fetcher.fetch(url(), target());
        else
            fetcher.fetch(url(), expected_hash, target());
        QVERIFY(end.waitForEnd());
        QCOMPARE(end.finished.count(), finishes ? 1 : 0);
        QCOMPARE(end.failed.count(), finishes ? 0 : 1);
        // A body that does not match is told apart from a failed connection.
        QVERIFY(fetcher.lastFailure() == (finishes ? Failure::NONE : Failure::DIGEST_MISMATCH));
        QCOMPARE(readFile(target()), finishes ? patternBytes(3000) : QByteArray("what was there before"));
        QCOMPARE(log.contains(QtWarningMsg, "NetworkFileFetcher >> failed to correctly download file."),
                 !finishes);
        // Exactly one file must remain after either outcome, so no partial or temporary file is
        // left behind.
        QCOMPARE(QDir(_dir->path()).entryList(QDir::Files), QStringList{"file.bin"});
        QCOMPARE(_stub->requestCount(), 1);
        QCOMPARE(_stub->requests().first().method, QByteArray("GET"));
    }

    // Without an announced size the percentages wait for the end; none lies outside 0 to 100.
    void intoDeviceWithProgress_data()
    {
        QTest::addColumn<HttpAnswer>("answer");
        QTest::newRow("announced size") << HttpAnswer::reply(200, patternBytes(2000)).trickle(500, 20);
        QTest::newRow("chunked")
            << HttpAnswer::reply(200, patternBytes(2000)).trickle(500, 20).withMode(HttpBodyMode::Chunked);
    }

    void intoDeviceWithProgress()
    {
        QFETCH(HttpAnswer, answer);
        _stub->enqueue(answer);
        NetworkFileFetcher fetcher;
        EndWatch end(fetcher);
        QSignalSpy progress(&fetcher, &NetworkFileFetcher::signalProgress);
        QBuffer buffer;
        fetcher.fetch(url(), &buffer);
        QVERIFY(end.waitForEnd());
        QCOMPARE(end.finished.count(), 1);
        QCOMPARE(buffer.data(), patternBytes(2000));
        // The fetcher closes the device it was handed once the download ends.
        QVERIFY(!buffer.isOpen());
        QVERIFY(!progress.isEmpty());
        for (const QList<QVariant>& value : progress)
            QVERIFY(value.first().toDouble() > 0.0 && value.first().toDouble() <= 100.0);
        QCOMPARE(progress.last().first().toDouble(), 100.0);
    }

    void serverError()
    {
        QVERIFY(writeFile(target(), "earlier installer"));
        NetworkFileFetcher fetcher;
        EndWatch end(fetcher);
        LogCapture log;
        fetcher.fetch(url(), target());
        QVERIFY(end.waitForEnd());
        QCOMPARE(end.failed.count(), 1);
        QCOMPARE(end.finished.count(), 0);
        QCOMPARE(log.count(QtWarningMsg, "NetworkFileFetcher >> error text: "), 1);
        QVERIFY(fetcher.lastFailure() == Failure::NETWORK);
        // The short wait lets any second end signal arrive, and the recount shows that none did.
        TqsTest::wait(20);
        QCOMPARE(end.failed.count(), 1);
        QCOMPARE(readFile(target()), QByteArray("earlier installer"));
        QCOMPARE(QDir(_dir->path()).entryList(QDir::Files), QStringList{"file.bin"});
    }

    // A stalled download that the time-out aborts leaves the earlier file as it was.
    void stalledDownloadKeepsTheEarlierFile()
    {
        QVERIFY(writeFile(target(), "earlier installer"));
        // The body stops after its first bytes, so only the time-out can end the download; the
        // digest is of the full 50 bytes.
        _stub->enqueue(HttpAnswer::reply(200, patternBytes(50)).stallAfter(10));
        NetworkFileFetcher fetcher;
        // Enables the watch at 300 ms so that the stall ends the download instead of WAIT_MS.
        fetcher.setUseReplyTimeout(true);
        fetcher.setReplyTimeoutMs(TIMEOUT_MS);
        EndWatch end(fetcher);
        fetcher.fetch(url(), sha256(patternBytes(50)), target());
        QVERIFY(end.waitForEnd());
        QCOMPARE(end.failed.count(), 1);
        QVERIFY(fetcher.lastFailure() == Failure::NETWORK);
        QCOMPARE(readFile(target()), QByteArray("earlier installer"));
    }

    // The output is full: the download fails instead of reporting a file it did not write.
    void fullDisk()
    {
        // The delayed answer leaves time for the size limit to be put in place after the request
        // arrives and before the body is written.
        _stub->enqueue(HttpAnswer::reply(200, patternBytes(4096)).late(300));
        NetworkFileFetcher fetcher;
        EndWatch end(fetcher);
        LogCapture log;
        fetcher.fetch(url(), target());
        {
            QVERIFY(TqsTest::waitFor([this] { return _stub->requestCount() == 1; }, WAIT_MS));
            // The limit holds only inside this block and lies well below the 4096-byte body, so
            // the write fails partway.
            FileSizeLimit full(100);
            QVERIFY(end.waitForEnd());
        }
        QCOMPARE(end.finished.count(), 0);
        QCOMPARE(end.failed.count(), 1);
        QCOMPARE(log.count(QtWarningMsg, "NetworkFileFetcher >> failed to write downloaded file: "), 1);
        QVERIFY(fetcher.lastFailure() == Failure::OUTPUT);
    }

    // A download that cannot start still ends with signalFailed, from the event loop.
    void cannotStart_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("warning");
        QTest::newRow("empty path") << ""
                                    << "NetworkFileFetcher >> given file path is empty";
        QTest::newRow("missing folder")
            << "/nonexistent-folder/x/file.bin"
            << "NetworkFileFetcher >> failed to use given path as an output file: "
               "/nonexistent-folder/x/file.bin";
    }

    void cannotStart()
    {
        QFETCH(QString, path);
        QFETCH(QString, warning);
        NetworkFileFetcher fetcher;
        EndWatch end(fetcher);
        LogCapture log;
        fetcher.fetch(url(), path);
        // Nothing has failed yet right after fetch returns: the failure arrives later from the
        // event loop, not from inside the call.
        QCOMPARE(end.failed.count(), 0);
        QVERIFY(end.waitForEnd());
        QCOMPARE(end.failed.count(), 1);
        QVERIFY(log.contains(QtWarningMsg, warning));
        QVERIFY(fetcher.lastFailure() == Failure::OUTPUT);
        // The stub saw no request, so the output is checked before anything is sent.
        QCOMPARE(_stub->requestCount(), 0);
    }

    void deviceThatCannotOpen()
    {
        // A QFile with no name cannot be opened, which exercises the device overload's open
        // failure.
        QFile unnamed;
        NetworkFileFetcher fetcher;
        EndWatch end(fetcher);
        LogCapture log;
        fetcher.fetch(url(), &unnamed);
        QVERIFY(end.waitForEnd());
        QCOMPARE(end.failed.count(), 1);
        QCOMPARE(log.count(QtWarningMsg, "NetworkFileFetcher >> failed to open output device: "), 1);
        QVERIFY(fetcher.lastFailure() == Failure::OUTPUT);
        QCOMPARE(_stub->requestCount(), 0);
    }

    // A fetch while another runs is refused with its own failure; the running one ends normally.
    void secondFetchWhileRunning()
    {
        _stub->enqueue(HttpAnswer::reply(200, patternBytes(100)).late(100));
        NetworkFileFetcher fetcher;
        EndWatch end(fetcher);
        fetcher.fetch(url(), target());
        // The capture starts after the first fetch, so only the refused second fetch's assertion
        // is counted.
        LogCapture log;
        const QString other = _dir->filePath(QStringLiteral("other.bin"));
        QVERIFY(writeFile(other, "keep"));
        fetcher.fetch(url(), other);
        QCOMPARE(log.count(QtWarningMsg, "Z_ASSERT"), 1);
        // Two ends are expected: the refused fetch fails, and the running one finishes.
        QVERIFY(TqsTest::waitFor([&end] { return end.finished.count() + end.failed.count() == 2; }, WAIT_MS));
        QCOMPARE(end.finished.count(), 1);
        QCOMPARE(end.failed.count(), 1);
        QCOMPARE(readFile(target()), patternBytes(100));
        // The refused fetch never touched its own target.
        QCOMPARE(readFile(other), QByteArray("keep"));
        QCOMPARE(_stub->requestCount(), 1);
    }

    // After its end a fetcher downloads again, and that fetch ends with its own signal.
    void fetchAgainAfterTheEnd()
    {
        // The first fetch gets a 404 and fails; the second gets the body.
        _stub->enqueue(HttpAnswer::reply(404));
        _stub->enqueue(HttpAnswer::reply(200, patternBytes(64)));
        NetworkFileFetcher fetcher;
        EndWatch end(fetcher);
        fetcher.fetch(url(), target());
        QVERIFY(end.waitForEnd());
        QCOMPARE(end.failed.count(), 1);
        fetcher.fetch(url(), sha256(patternBytes(64)), target());
        QVERIFY(TqsTest::waitFor([&end] { return end.finished.count() == 1; }, WAIT_MS));
        // The pause catches a late failed signal from the second fetch; the count must still be
        // the first one's 1.
        TqsTest::wait(20);
        QCOMPARE(end.failed.count(), 1);
        QCOMPARE(readFile(target()), patternBytes(64));
        QCOMPARE(_stub->requestCount(), 2);
    }

    // Data at least every time-out keeps the download alive; a pause longer than it aborts it.
    void replyTimeout_data()
    {
        QTest::addColumn<HttpAnswer>("answer");
        QTest::addColumn<bool>("finishes");
        // Data keeps arriving in small pieces, so each silence stays shorter than the time-out.
        QTest::newRow("trickle") << HttpAnswer::reply(200, patternBytes(10)).trickle(1, TIMEOUT_MS / 3)
                                 << true;
        QTest::newRow("stall after first bytes")
            << HttpAnswer::reply(200, patternBytes(10)).stallAfter(3) << false;
        // Not one byte is sent, so the time-out must fire with nothing received.
        QTest::newRow("silent") << HttpAnswer::stall() << false;
    }

    void replyTimeout()
    {
        QFETCH(HttpAnswer, answer);
        QFETCH(bool, finishes);
        _stub->enqueue(answer);
        NetworkFileFetcher fetcher;
        fetcher.setUseReplyTimeout(true);
        fetcher.setReplyTimeoutMs(TIMEOUT_MS);
        EndWatch end(fetcher);
        QBuffer buffer;
        QElapsedTimer clock;
        clock.start();
        fetcher.fetch(url(), &buffer);
        QVERIFY(end.waitForEnd());
        QCOMPARE(end.finished.count(), finishes ? 1 : 0);
        QCOMPARE(end.failed.count(), finishes ? 0 : 1);
        // Coarse timers may fire up to 5 % early.
        QVERIFY2(clock.elapsed() >= TIMEOUT_MS * 95 / 100, qPrintable(QString::number(clock.elapsed())));
        if (finishes)
            QCOMPARE(buffer.data(), patternBytes(10));
    }

    // Deleting a fetcher in the middle of a download is quiet.
    void deleteWhileDownloading()
    {
        // The stall keeps the download running while the fetcher is deleted.
        _stub->enqueue(HttpAnswer::stall());
        auto fetcher = std::make_unique<NetworkFileFetcher>();
        EndWatch end(*fetcher);
        QBuffer buffer;
        fetcher->fetch(url(), &buffer);
        QVERIFY(TqsTest::waitFor([this] { return _stub->requestCount() == 1; }, WAIT_MS));
        // Destroying the fetcher mid-download must not crash; the short wait lets any queued
        // events run after deletion.
        fetcher.reset();
        TqsTest::wait(20);
    }

    // The close action closes the reply; a reply that is not running gets no watch.
    void timeoutClose()
    {
        _stub->enqueue(HttpAnswer::stall());
        QNetworkAccessManager manager;
        QNetworkReply* reply = manager.get(QNetworkRequest(_stub->url(QStringLiteral("/x"))));
        // The QPointer turns null when the watch deletes itself.
        QPointer<TNetworkReplyTimeout> watch =
            new TNetworkReplyTimeout(reply, TIMEOUT_MS, TNetworkReplyTimeout::CLOSE);
        QSignalSpy finished(reply, &QNetworkReply::finished);
        QVERIFY(finished.wait(WAIT_MS));
        QVERIFY(!reply->isRunning());
        // After the reply has finished, the watch removes itself.
        QVERIFY(TqsTest::waitFor([&watch] { return watch.isNull(); }, WAIT_MS));
        // The reply has already finished, so this watch with a 1 ms ABORT is expected to stay
        // alive without firing or deleting itself.
        QPointer<TNetworkReplyTimeout> idle = new TNetworkReplyTimeout(reply, 1, TNetworkReplyTimeout::ABORT);
        TqsTest::wait(20);
        QVERIFY(!idle.isNull());
        delete reply;
        // Deleting the reply takes the idle watch with it.
        QVERIFY(idle.isNull());
    }
};

// QTEST_MAIN provides the application object and the event loop that network replies and signal
// waits need.
QTEST_MAIN(TestNetworkFileFetcher)
#include "tst_networkfilefetcher.moc"
