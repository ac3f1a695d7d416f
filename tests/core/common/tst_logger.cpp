/*
 * Exercises the Logger singleton end to end: the line format its message handler writes,
 * size-based rotation and file naming, cleanup by file count and total size at startup and while
 * running, closing and reopening the file, shutdown naming for primary and secondary instances,
 * the static message-box helpers and Z_ASSERT. Before each test, init gives the logger a fresh
 * temporary data folder, a RecordingBoxPresenter that records each box and answers it with a
 * chosen button, fixed limits, and a clock frozen at kStart, so file names derive from kStamp.
 * cleanup drains queued boxes and shuts the logger down. Two tests run the tqs_logger_child helper
 * to observe a fatal message and logging after the application is gone.
 */
#include "core/common/Logger.h"
#include "core/common/ZAssert.h"

#include "support/LogCapture.h"
#include "support/RecordingBoxPresenter.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>
#include <memory>
#include <vector>

using ZCore::Logger;

namespace {

// Frozen clock value; kStamp is the file-name stamp the logger is expected to derive from it, so
// the two must change together.
const QDateTime kStart(QDate(2024, 5, 1), QTime(12, 0, 0));
const QString kStamp = QStringLiteral("2024-05-01_12.00.00");
// Used to size sparse files that reach the total-size limit without writing their data.
constexpr quint64 kGiB = 1024ull * 1024 * 1024;

// Names each static Logger box helper so that boxes_data can choose the call per row.
enum class BoxCall {
    Critical,
    CriticalError,
    FatalError,
    Information,
    InformationModeless,
    Question,
    WarningWithTitle,
    WarningModelessWithTitle,
    Warning,
    WarningModeless
};

// Drops the empty piece left after the final newline. A file that cannot be opened yields one
// placeholder line naming the path, so a comparison fails visibly instead of matching an empty
// list.
QStringList readLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<cannot open %1>").arg(path)};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// A non-negative size resizes the file after writing, which lets tests fake gigabyte files. A
// failing QVERIFY returns only from this helper; the calling test records the failure but runs on.
void writeFile(const QString& path, const QByteArray& data, const QDateTime& modified, qint64 size = -1)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(data);
    if (size >= 0)
        QVERIFY(file.resize(size)); // sparse: no disk space is used
    QVERIFY(file.flush());          // a later flush would stamp the time again
    // Set last, after the flush, so that cleanup ordering files by age sees exactly this time.
    QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

} // namespace

// Registered so that these types can serve as QTest data columns and be read back with QFETCH.
Q_DECLARE_METATYPE(BoxCall)
Q_DECLARE_METATYPE(ZCore::EBoxTrigger)
Q_DECLARE_METATYPE(QtMsgType)
Q_DECLARE_METATYPE(QMessageBox::Icon)

class TestLogger : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Replaced in every init, so each test inspects only the boxes it caused.
    RecordingBoxPresenter* m_boxes = nullptr;

    // All tests share this one instance, which is why init and cleanup reset its state around
    // every test.
    Logger& logger() { return Logger::instance(); }
    QString logsDir() const { return m_dir->path() + QStringLiteral("/logs"); }
    // Full path for a base name without extension, e.g. logPath(kStamp) is the logs folder plus
    // "/" plus kStamp plus ".log".
    QString logPath(const QString& base) const
    {
        return logsDir() + QLatin1Char('/') + base + QStringLiteral(".log");
    }
    // Sorted by name, so expected lists must be written in that order.
    QStringList logFiles() const
    {
        return QDir(logsDir()).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    }
    // Follows whichever file the logger currently writes, including after a rotation.
    qint64 currentSize() { return QFileInfo(logger().logFilePath()).size(); }

private slots:
    // Runs before every test but does not call Logger::init, so each test can prepare files first
    // and decide when the file opens.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_boxes = RecordingBoxPresenter::install();
        logger().setDataDir(m_dir->path());
        logger().setRotationLimit(0x1E00000);
        // 0x80000000 equals 2 * kGiB, the threshold that the size-cleanup tests build their sparse
        // files around.
        logger().setTotalLimit(0x80000000);
        // Every name derives from kStamp unless a test moves this clock.
        logger().setClock([] { return kStart; });
        // Primary mode by default; fileNameAtShutdown and secondariesOfTheSameSecond switch to
        // secondary mode.
        logger().setPrimaryInstance(true);
    }

    void cleanup()
    {
        QCoreApplication::processEvents(); // boxes still queued go to this test's recorder
        // Shut down before the temporary folder is removed, so the logger no longer writes into
        // it.
        logger().shutdown();
        m_dir.reset();
    }

    void linesFollowThePattern_data()
    {
        QTest::addColumn<QtMsgType>("type");
        QTest::addColumn<QString>("level");
        // Each level is padded to nine characters; the pattern's (.{9}) capture depends on that
        // width.
        QTest::newRow("info") << QtInfoMsg << "  INFO   ";
        QTest::newRow("warning") << QtWarningMsg << " WARNING ";
        QTest::newRow("critical") << QtCriticalMsg << " CRITICAL";
    }

    void linesFollowThePattern()
    {
        QFETCH(QtMsgType, type);
        QFETCH(QString, level);
        QVERIFY(logger().init());
        // Created after init, so it sees only the lines of this test.
        QSignalSpy spy(&logger(), &Logger::signalNewMessage);
        const QString text = QStringLiteral("Test >> \u043b\u043e\u0433 line");

        // Debug messages must be dropped: no line may contain this text, and the first line must
        // be the chosen message.
        qDebug().noquote().nospace() << "Test >> hidden debug";
        switch (type) {
        case QtInfoMsg:
            qInfo().noquote().nospace() << text;
            break;
        case QtWarningMsg:
            qWarning().noquote().nospace() << text;
            break;
        default:
            qCritical().noquote().nospace() << text;
            break;
        }

        const QStringList lines = readLines(logger().logFilePath());
        QVERIFY(!lines.isEmpty());
        // Expected shape: a right-aligned seconds value with three decimals in brackets, the
        // nine-character level in brackets, then the message text.
        const QRegularExpression pattern(QStringLiteral("^\\[ +\\d+\\.\\d{3} \\]\\[ (.{9}) \\]: (.*)$"));
        for (const QString& line : lines) {
            const QRegularExpressionMatch match = pattern.match(line);
            QVERIFY2(match.hasMatch(), qPrintable(line));
            QVERIFY2(!match.captured(2).contains(QLatin1String("hidden debug")), qPrintable(line));
        }
        QCOMPARE(pattern.match(lines.first()).captured(1), level);
        QCOMPARE(pattern.match(lines.first()).captured(2), text);
        QVERIFY(!spy.isEmpty());
        // The signal carries the very line that was written to the file.
        QCOMPARE(spy.first().first().toString(), lines.first());

        QFile raw(logger().logFilePath());
        QVERIFY(raw.open(QIODevice::ReadOnly));
        QVERIFY(!raw.readAll().startsWith("\xEF\xBB\xBF"));
    }

    void criticalMessageRaisesBoxWithTextAfterMarker()
    {
        QVERIFY(logger().init());
        LogCapture log;
        // Streamed in pieces to show that the box text is cut from the joined message after its
        // first " >> " marker, leaving "port lost".
        qCritical().noquote().nospace() << "Device"
                                        << " "
                                        << ">> port lost";

        // The box opens from the event loop, not inside the handler.
        QCOMPARE(m_boxes->count(), 0);
        // QTRY_COMPARE runs the event loop until the queued box is shown.
        QTRY_COMPARE(m_boxes->count(), 1);
        const auto box = m_boxes->last();
        QCOMPARE(box.text, QStringLiteral("port lost"));
        QCOMPARE(box.title, qtTrId("wb_err_critical_title"));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QVERIFY(box.modal);
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        // The box logs its answer as a warning with the title in brackets, and that line also
        // passes through the handler into the file.
        QVERIFY(
            log.contains(QtWarningMsg,
                         QStringLiteral("[ %1 ] >> dialog result: Ok").arg(qtTrId("wb_err_critical_title"))));
        // The box's own lines went through the handler into the file.
        QVERIFY(readLines(logger().logFilePath()).last().endsWith(QLatin1String(">> dialog result: Ok")));
    }

    void boxFromWorkerThreadIsQueuedToGuiThread()
    {
        QVERIFY(logger().init());
        std::unique_ptr<QThread> worker(
            QThread::create([] { qCritical().noquote().nospace() << "Worker >> failed in thread"; }));
        // The worker finishes before any box exists; the box is shown later, on the application's
        // thread, from the event loop.
        worker->start();
        QVERIFY(worker->wait(5000));
        QCOMPARE(m_boxes->count(), 0);

        QTRY_COMPARE(m_boxes->count(), 1);
        const auto record = m_boxes->records().first();
        QCOMPARE(record.box.text, QStringLiteral("failed in thread"));
        QCOMPARE(record.thread, qApp->thread());
        QVERIFY(
            readLines(logger().logFilePath()).first().endsWith(QLatin1String("Worker >> failed in thread")));
    }

    void boxRequestedOffGuiThreadIsQueued()
    {
        QVERIFY(logger().init());
        m_boxes->setAnswer(QMessageBox::Yes);
        LogCapture log;
        QMessageBox::StandardButton returned = QMessageBox::Yes;
        std::unique_ptr<QThread> worker(QThread::create([&returned] {
            returned = Logger::showQuestion(QStringLiteral("Worker >> go on?"), QStringLiteral("Q"));
        }));
        worker->start();
        QVERIFY(worker->wait(5000));
        // Called off the GUI thread, showQuestion returns NoButton at once because the box is only
        // queued; the recorder's Yes answer shows up later as the logged dialog result.
        QCOMPARE(returned, QMessageBox::NoButton);
        QCOMPARE(m_boxes->count(), 0);

        QTRY_COMPARE(m_boxes->count(), 1);
        const auto record = m_boxes->records().first();
        QCOMPARE(record.thread, qApp->thread());
        QCOMPARE(record.box.text, QStringLiteral("go on?"));
        // Both lines carry the title in brackets; the question line keeps the full text with its
        // "Worker >>" prefix.
        QCOMPARE(log.lines(), QStringList({QStringLiteral("warning: [ Q ] Worker >> go on?"),
                                           QStringLiteral("warning: [ Q ] >> dialog result: Yes")}));
    }

    void initCreatesLogFolder()
    {
        {
            LogCapture log;
            QVERIFY(logger().init());
            QVERIFY(QFileInfo(logsDir()).isDir());
            // Creating the folder is itself logged at info level, with the folder's path.
            QVERIFY(log.contains(QtInfoMsg, QStringLiteral("Utility::Path >> created dir [ LOG_DIR ] at: ") +
                                                logsDir()));
        }
        // The capture's end leaves the handler installed by init in place.
        qInfo().noquote().nospace() << "Test >> after the capture";
        // Exactly one line: the folder-creation message logged during init does not appear in the
        // file.
        QCOMPARE(readLines(logger().logFilePath()).size(), 1);
    }

    void unusableLogFolderFailsInit()
    {
        const QString blocker = m_dir->path() + QStringLiteral("/blocker");
        // A plain file where the data folder should be makes creating the logs folder beneath it
        // fail.
        writeFile(blocker, "not a folder", kStart);
        logger().setDataDir(blocker);

        LogCapture log;
        QVERIFY(!logger().init());
        QVERIFY(log.contains(QtWarningMsg,
                             QStringLiteral("Utility::Path >> failed to create dir [ LOG_DIR ] at: ") +
                                 blocker + QStringLiteral("/logs")));
        // The failure raises its box during init itself, without the event loop running, titled
        // with the literal text "Critical error".
        QCOMPARE(m_boxes->count(), 1);
        QCOMPARE(m_boxes->last().title, QStringLiteral("Critical error"));
        QCOMPARE(m_boxes->last().text, QStringLiteral("failed to create dir used to store logs at: ") +
                                           blocker + QStringLiteral("/logs"));

        // Without the handler a critical message raises no box.
        qCritical().noquote().nospace() << "Test >> after failed init";
        QCOMPARE(m_boxes->count(), 1);
    }

    void rotationAtTheLimit_data()
    {
        // The limit is set to the size of two probe lines plus slack: 0 puts it exactly at their
        // size, -1 one byte below it.
        QTest::addColumn<int>("slack");
        QTest::addColumn<bool>("rotates");
        QTest::newRow("exactly at the limit") << 0 << false;
        QTest::newRow("one byte past") << -1 << true;
    }

    void rotationAtTheLimit()
    {
        QFETCH(int, slack);
        QFETCH(bool, rotates);
        QVERIFY(logger().init());
        const QString first = logger().logFilePath();
        qInfo().noquote().nospace() << "Test >> probe";
        const qint64 line = currentSize();
        QVERIFY(line > 0);

        // E.g. with a 60-byte probe line the limit becomes 120 or 119. The second line would bring
        // the file to 120, so it rotates only at 119: the old file is archived first and the line
        // goes into a fresh file.
        logger().setRotationLimit(quint64(2 * line + slack));
        qInfo().noquote().nospace() << "Test >> probe";

        // The archived file keeps the stamp plus ".archive-1", and its successor is named with the
        // stamp plus "-rotation-1".
        const QString archive = logPath(kStamp + QStringLiteral(".archive-1"));
        QCOMPARE(QFile::exists(archive), rotates);
        if (rotates) {
            QCOMPARE(QFileInfo(archive).size(), line);
            QCOMPARE(logger().logFilePath(), logPath(kStamp + QStringLiteral("-rotation-1")));
            QCOMPARE(currentSize(), line);
        } else {
            QCOMPARE(logger().logFilePath(), first);
            QCOMPARE(currentSize(), 2 * line);
        }
    }

    void emptyFileNeverRotates()
    {
        logger().setRotationLimit(10);
        QVERIFY(logger().init());
        // The line lands in the empty file although it is far past the 10-byte limit, because
        // rotation only ever starts from a file that already has content.
        qInfo().noquote().nospace() << "Test >> a line far longer than the limit";
        QCOMPARE(logFiles(), QStringList{kStamp + QStringLiteral(".log")});
        QCOMPARE(readLines(logger().logFilePath()).size(), 1);
    }

    void rotationsInTheSameSecondTakeFreshNames()
    {
        logger().setRotationLimit(1);
        QVERIFY(logger().init());
        for (int i = 1; i <= 3; ++i)
            qInfo().noquote().nospace() << "Test >> line " << i;

        const QStringList expected{kStamp + QStringLiteral("-rotation-1.archive-1.log"),
                                   kStamp + QStringLiteral("-rotation-2.log"),
                                   kStamp + QStringLiteral(".archive-1.log")};
        QCOMPARE(logFiles(), expected);
        QVERIFY(readLines(logPath(kStamp + QStringLiteral(".archive-1"))).join(QString()).endsWith("line 1"));
        QVERIFY(readLines(logPath(kStamp + QStringLiteral("-rotation-1.archive-1")))
                    .join(QString())
                    .endsWith("line 2"));
        QVERIFY(readLines(logger().logFilePath()).join(QString()).endsWith("line 3"));

        // A later second starts a plain name again.
        logger().setClock([] { return kStart.addSecs(1); });
        qInfo().noquote().nospace() << "Test >> line 4";
        // The new second gives a plain stamped name with no rotation suffix.
        QCOMPARE(logger().logFilePath(), logPath(QStringLiteral("2024-05-01_12.00.01")));
    }

    void lostFileIsReopenedByLaterMessages_data()
    {
        QTest::addColumn<bool>("byReopenFile");
        QTest::addColumn<bool>("packing");
        QTest::newRow("failed rotation, next message") << false << false;
        QTest::newRow("failed rotation, not while the folder is packed") << false << true;
        QTest::newRow("failed reopenFile, next message") << true << false;
    }

    // A file that cannot be opened again leaves logging stopped only until a later message can open it.
    void lostFileIsReopenedByLaterMessages()
    {
        QFETCH(bool, byReopenFile);
        QFETCH(bool, packing);
        logger().setRotationLimit(1);
        QVERIFY(logger().init());
        qInfo().noquote().nospace() << "Test >> line 1";
        const QString current = logger().logFilePath();
        const QString moved = m_dir->path() + QStringLiteral("/moved");
        // With byReopenFile the file is closed before the folder moves, so reopenFile fails
        // against the missing folder instead of a rotation failing.
        if (byReopenFile)
            logger().closeFile();
        QVERIFY(QDir().rename(logsDir(), moved));
        if (byReopenFile)
            logger().reopenFile();

        qInfo().noquote().nospace() << "Test >> line 2"; // a rotation: neither rename nor reopen works
        qInfo().noquote().nospace() << "Test >> line 3";
        // While closed for packing, messages must not recreate the file even though the folder
        // exists again; only reopenFile resumes writing.
        if (packing)
            logger().closeFile();
        QVERIFY(QDir().mkpath(logsDir()));
        if (packing) {
            qInfo().noquote().nospace() << "Test >> while packing";
            QVERIFY(!QFile::exists(current));
            logger().reopenFile();
        }
        qInfo().noquote().nospace() << "Test >> line 4";

        QCOMPARE(logger().logFilePath(), current);
        const QStringList lines = readLines(current);
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().endsWith(QLatin1String("Test >> line 4")), qPrintable(lines.first()));
        QCOMPARE(readLines(moved + QLatin1Char('/') + QFileInfo(current).fileName()).size(), 1);

        // Rotation works again.
        qInfo().noquote().nospace() << "Test >> line 5";
        QCOMPARE(readLines(logPath(kStamp + QStringLiteral(".archive-1"))), lines);
        QVERIFY(readLines(logger().logFilePath()).first().endsWith(QLatin1String("Test >> line 5")));
    }

    // An earlier run of the same second archived a file of this name: its archive keeps its name.
    void threadsLoggingAcrossRotations()
    {
        constexpr int kThreads = 4;
        constexpr int kLines = 250;
        // Four threads of 250 lines each against a 4096-byte limit force many rotations while
        // several threads write at once.
        logger().setRotationLimit(4096); // a rotation every few dozen lines
        QVERIFY(logger().init());

        std::atomic<bool> stop{false};
        std::atomic<int> late{0}; // threads past their counted lines
        auto worker = [&stop, &late](int t, int lines) {
            for (int i = 0; i < lines; ++i)
                qInfo().noquote().nospace() << "Worker" << t << " >> line " << i;
            // Then on, until stopped, while the logger is shut down under it.
            for (int i = 0; !stop.load(); ++i) {
                qInfo().noquote().nospace() << "Late" << t << " >> line " << i;
                // Counted once per thread, so late reaching kThreads means every thread has
                // finished its counted lines and is still logging.
                if (i == 0)
                    ++late;
            }
        };
        std::vector<std::unique_ptr<QThread>> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back(QThread::create(worker, t, kLines));
            threads.back()->start();
        }
        QTRY_COMPARE_WITH_TIMEOUT(late.load(), kThreads, 60000);
        logger().shutdown(); // the threads still log: none may be left inside the logger
        stop = true;
        for (auto& thread : threads)
            QVERIFY(thread->wait(60000));

        QMap<QString, int> counts;
        for (const QString& name : QDir(logsDir()).entryList({QStringLiteral("*.log")}, QDir::Files)) {
            for (const QString& line : readLines(logsDir() + QLatin1Char('/') + name)) {
                const int at = line.indexOf(QLatin1String("]: Worker"));
                if (at >= 0)
                    ++counts[line.mid(at + 3)];
            }
        }
        // More than three files proves that rotations happened during the concurrent writing.
        QVERIFY(logFiles().size() > 3);
        // All 1000 counted lines are present, and each appears exactly once across all files, so
        // no rotation lost or doubled a line.
        QCOMPARE(counts.size(), kThreads * kLines);
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            QVERIFY2(it.value() == 1, qPrintable(it.key()));
    }

    void rotationTakesTheFirstFreeArchiveNumber()
    {
        const QString earlier = logPath(kStamp + QStringLiteral(".archive-1"));
        QVERIFY(QDir().mkpath(logsDir()));
        // An archive from an earlier run already holds .archive-1, so the first rotation must take
        // .archive-2 and leave that archive untouched.
        writeFile(earlier, "earlier run\n", kStart);
        logger().setRotationLimit(1);
        QVERIFY(logger().init());
        // The current file still gets the plain stamped name, since only the archive name is
        // taken.
        QCOMPARE(logger().logFilePath(), logPath(kStamp));
        qInfo().noquote().nospace() << "Test >> line 1";
        qInfo().noquote().nospace() << "Test >> line 2";

        QCOMPARE(readLines(earlier), QStringList{QStringLiteral("earlier run")});
        QVERIFY(readLines(logPath(kStamp + QStringLiteral(".archive-2"))).first().endsWith("Test >> line 1"));
    }

    void startInTheSameSecondKeepsTheOtherFile()
    {
        const QString other = logPath(kStamp);
        QVERIFY(QDir().mkpath(logsDir()));
        // A file with the plain stamped name already exists, so init must neither reuse nor
        // truncate it and takes the -rotation-1 name instead.
        writeFile(other, "other instance\n", kStart);

        QVERIFY(logger().init());
        QCOMPARE(logger().logFilePath(), logPath(kStamp + QStringLiteral("-rotation-1")));
        qInfo().noquote().nospace() << "Test >> mine";
        QCOMPARE(readLines(other), QStringList{QStringLiteral("other instance")});
        QVERIFY(readLines(logger().logFilePath()).first().endsWith(QLatin1String("Test >> mine")));
    }

    void startupKeepsNewestFiles_data()
    {
        QTest::addColumn<int>("old");
        QTest::addColumn<int>("futureDated");
        QTest::addColumn<int>("remaining");
        // About 30 .log files survive startup, counting the new one: 44 old plus the current is
        // 45, so 15 go.
        QTest::newRow("44 old and the current: 15 deleted") << 44 << 0 << 30;
        QTest::newRow("29 old and the current: none deleted") << 29 << 0 << 30;
        // With 35 future-dated files the current file sorts behind them all, yet it is kept in
        // addition to the newest 30.
        QTest::newRow("current spared behind future-dated files") << 35 << 35 << 31;
    }

    void startupKeepsNewestFiles()
    {
        QFETCH(int, old);
        QFETCH(int, futureDated);
        QFETCH(int, remaining);
        QVERIFY(QDir().mkpath(logsDir()));
        const QDateTime now = QDateTime::currentDateTime();
        for (int i = 0; i < old; ++i) {
            // Times fall as i grows, so old-00 is the newest file; future-dated files sit a day
            // ahead of now.
            const QDateTime modified =
                i < futureDated ? now.addDays(1).addSecs(-i) : now.addSecs(-3600 - i * 60);
            writeFile(logPath(QStringLiteral("old-%1").arg(i, 2, 10, QLatin1Char('0'))), "x\n", modified);
        }
        // A year-old file without the .log ending must survive the count cleanup.
        const QString secondary = logsDir() + QStringLiteral("/ancient.secondary-log");
        writeFile(secondary, "x\n", now.addYears(-1));

        QVERIFY(logger().init());
        const QStringList logs = QDir(logsDir()).entryList({QStringLiteral("*.log")},
                                                           QDir::Files | QDir::NoDotAndDotDot, QDir::Time);
        QCOMPARE(logs.size(), remaining);
        QVERIFY(logs.contains(QFileInfo(logger().logFilePath()).fileName()));
        QVERIFY(QFile::exists(secondary));
        if (futureDated == 0) {
            // Survivors are the newest: old-00 .. old-(remaining - 2).
            for (int i = 0; i < old; ++i) {
                // E.g. with 44 old files and 30 remaining, old-00 through old-28 stay alongside
                // the current file.
                const bool kept = i < remaining - 1;
                QCOMPARE(logs.contains(QStringLiteral("old-%1.log").arg(i, 2, 10, QLatin1Char('0'))), kept);
            }
        }
    }

    void startupSizeCleanupDeletesOldestFirst()
    {
        QVERIFY(QDir().mkpath(logsDir()));
        const QDateTime now = QDateTime::currentDateTime();
        // Three 1 GiB files total 3 GiB against the 2 GiB limit. Deleting only the oldest brings
        // them to exactly the limit, so the other two stay. The 3 GiB secondary file cannot count,
        // or more files would go.
        writeFile(logPath(QStringLiteral("a-oldest")), {}, now.addSecs(-300), qint64(kGiB));
        writeFile(logPath(QStringLiteral("b-middle")), {}, now.addSecs(-200), qint64(kGiB));
        writeFile(logPath(QStringLiteral("c-newest")), {}, now.addSecs(-100), qint64(kGiB));
        const QString secondary = logsDir() + QStringLiteral("/huge.secondary-log");
        writeFile(secondary, {}, now.addYears(-1), qint64(3 * kGiB));

        QVERIFY(logger().init());
        QVERIFY(!QFile::exists(logPath(QStringLiteral("a-oldest"))));
        QVERIFY(QFile::exists(logPath(QStringLiteral("b-middle"))));
        QVERIFY(QFile::exists(logPath(QStringLiteral("c-newest"))));
        QVERIFY(QFile::exists(secondary));
    }

    void sizeCleanupWhileWriting()
    {
        QVERIFY(QDir().mkpath(logsDir()));
        const QDateTime past = QDateTime::currentDateTime().addSecs(-600);
        // 2 GiB minus 50 bytes, plus the two-byte file and the empty current file, stays just
        // below the limit at startup.
        writeFile(logPath(QStringLiteral("big-old")), {}, past, qint64(2 * kGiB) - 50);
        writeFile(logPath(QStringLiteral("small-newer")), "x\n", past.addSecs(10));
        QVERIFY(logger().init());
        QCOMPARE(logFiles().size(), 3); // still below the limit

        // A line of more than 100 bytes pushes the total past the limit while running: the oldest
        // file is deleted and the newer small one stays.
        qInfo().noquote().nospace() << "Test >> " << QString(100, QLatin1Char('x'));
        QVERIFY(!QFile::exists(logPath(QStringLiteral("big-old"))));
        QVERIFY(QFile::exists(logPath(QStringLiteral("small-newer"))));
        QCOMPARE(readLines(logger().logFilePath()).size(), 1);
    }

    void sizeCleanupSparesCurrentFile()
    {
        QVERIFY(QDir().mkpath(logsDir()));
        const QDateTime past = QDateTime::currentDateTime().addSecs(-600);
        writeFile(logPath(QStringLiteral("old-1")), "x\n", past);
        writeFile(logPath(QStringLiteral("old-2")), "x\n", past.addSecs(10));
        const QString secondary = logsDir() + QStringLiteral("/other.secondary-log");
        writeFile(secondary, QByteArray(200, 'x'), past.addSecs(-10));
        logger().setTotalLimit(64);
        QVERIFY(logger().init());
        // The 200-byte secondary file alone exceeds the 64-byte limit, yet startup deletes
        // nothing, because only .log files count.
        QCOMPARE(logFiles().size(), 4);

        // The current file alone grows past the total limit.
        qInfo().noquote().nospace() << "Test >> " << QString(100, QLatin1Char('x'));
        const QString current = QFileInfo(logger().logFilePath()).fileName();
        // Both older .log files are gone, the current one stays although it alone is past the
        // limit, and the secondary file is untouched.
        QCOMPARE(logFiles(), QStringList({current, QStringLiteral("other.secondary-log")}));
        qInfo().noquote().nospace() << "Test >> still written";
        // The current file keeps receiving lines after the cleanup.
        QCOMPARE(readLines(logger().logFilePath()).size(), 2);
    }

    void closeFileBracketsOutsideAccess()
    {
        QVERIFY(logger().init());
        QSignalSpy spy(&logger(), &Logger::signalNewMessage);
        qInfo().noquote().nospace() << "Test >> before";
        logger().closeFile();
        qInfo().noquote().nospace() << "Test >> while closed";
        logger().reopenFile();
        qInfo().noquote().nospace() << "Test >> after";

        // The signal fires for all three messages; only the file write is skipped while the file
        // is closed.
        QCOMPARE(spy.size(), 3);
        const QStringList lines = readLines(logger().logFilePath());
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines.at(0).endsWith(QLatin1String("Test >> before")));
        QVERIFY(lines.at(1).endsWith(QLatin1String("Test >> after")));
    }

    void fileNameAtShutdown_data()
    {
        QTest::addColumn<bool>("primary");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("expectedName");
        QTest::newRow("primary keeps its name") << true << "" << kStamp + ".log";
        QTest::newRow("secondary") << false << "" << kStamp + ".secondary-log";
        // ".log" appears inside the data path, so only the file name's own ending may be replaced
        // with ".secondary-log".
        QTest::newRow("secondary under a .log-like folder")
            << false << "/j.logan" << kStamp + ".secondary-log";
    }

    void fileNameAtShutdown()
    {
        QFETCH(bool, primary);
        QFETCH(QString, folder);
        QFETCH(QString, expectedName);
        const QString dataDir = m_dir->path() + folder;
        logger().setDataDir(dataDir);
        logger().setPrimaryInstance(primary);
        QVERIFY(logger().init());
        qInfo().noquote().nospace() << "Test >> written";
        logger().shutdown();

        const QString expected = dataDir + QStringLiteral("/logs/") + expectedName;
        // After shutdown, logFilePath reports the final name.
        QCOMPARE(logger().logFilePath(), expected);
        QVERIFY(readLines(expected).first().endsWith(QLatin1String("Test >> written")));
        // Exactly one file remains, so the secondary name replaces the written file rather than
        // copying it.
        QCOMPARE(QDir(dataDir + QStringLiteral("/logs")).entryList(QDir::Files).size(), 1);

        // After shutdown nothing more reaches the file.
        qInfo().noquote().nospace() << "Test >> after shutdown";
        QCOMPARE(readLines(expected).size(), 1);
    }

    // Secondary instances started within the same second: each must end with a secondary file of its own.
    void secondariesOfTheSameSecond()
    {
        const QString earlier = logsDir() + QLatin1Char('/') + kStamp + QStringLiteral(".secondary-log");
        QVERIFY(QDir().mkpath(logsDir()));
        // An earlier secondary file already has the stamped name, so this shutdown must pick
        // another name and keep that file's content.
        writeFile(earlier, "earlier run\n", kStart);
        logger().setPrimaryInstance(false);
        QVERIFY(logger().init());
        qInfo().noquote().nospace() << "Test >> written";
        logger().shutdown();

        QVERIFY(logger().logFilePath().endsWith(QLatin1String(".secondary-log")));
        QVERIFY(logger().logFilePath() != earlier);
        QVERIFY(readLines(logger().logFilePath()).first().endsWith(QLatin1String("Test >> written")));
        QCOMPARE(readLines(earlier), QStringList{QStringLiteral("earlier run")});
        for (const QString& name : logFiles())
            QVERIFY2(name.endsWith(QLatin1String(".secondary-log")), qPrintable(name));
    }

    void stripLogPrefix_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Rows show the rules: the text after the first ">>" is kept, a leading "<<" is dropped
        // and the rest kept whole, a "<<" elsewhere changes nothing, and the result is trimmed.
        QTest::newRow("tag and marker") << "MDevice >> port is busy"
                                        << "port is busy";
        QTest::newRow("first marker only") << "Tag >> a >> b"
                                           << "a >> b";
        QTest::newRow("leading <<") << "<< shown as is >> here"
                                    << "shown as is >> here";
        QTest::newRow("<< inside") << "Tag << text"
                                   << "Tag << text";
        QTest::newRow("<< inside before >>") << "a << b >> c"
                                             << "c";
        QTest::newRow("no markers, trimmed") << "  plain text \n"
                                             << "plain text";
        QTest::newRow("marker at the end") << "Tag >>"
                                           << "";
        QTest::newRow("empty") << ""
                               << "";
    }

    void stripLogPrefix()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(Logger::stripLogPrefix(text), expected);
    }

    void boxes_data()
    {
        QTest::addColumn<BoxCall>("call");
        // Of the warning and information boxes: a handler's opens from the event loop and answers NoButton.
        QTest::addColumn<ZCore::EBoxTrigger>("trigger");
        QTest::addColumn<QMessageBox::Icon>("icon");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<bool>("modal");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("lines");

        const QString text = QStringLiteral("Tag >> the text");
        // titled gives the line logged before a box, result the line logged after it. The error
        // boxes log only their result, and the modeless ones only the titled line, since they
        // return no answer.
        const int ok = QMessageBox::Ok;
        const int none = QMessageBox::NoButton;
        // Lines as "<level>: <text>".
        auto titled = [&](const QString& title, const QString& level = QStringLiteral("warning")) {
            return QStringLiteral("%1: [ %2 ] %3").arg(level, title, text);
        };
        auto result = [](const QString& title, const QString& button) {
            return QStringLiteral("warning: [ %1 ] >> dialog result: %2").arg(title, button);
        };
        const QString critical = qtTrId("wb_err_critical_title");
        const QString fatal = qtTrId("wb_err_fatal_title");
        const QString warning = qtTrId("wb_err_warning_title");

        const ZCore::EBoxTrigger user = ZCore::EBoxTrigger::USER_ACTION;
        const ZCore::EBoxTrigger handler = ZCore::EBoxTrigger::HANDLER;
        QTest::newRow("critical") << BoxCall::Critical << user << QMessageBox::Critical << "T" << ok << true
                                  << ok << QStringList{result("T", "Ok")};
        QTest::newRow("critical error") << BoxCall::CriticalError << user << QMessageBox::Critical << critical
                                        << ok << true << ok << QStringList{result(critical, "Ok")};
        QTest::newRow("fatal error") << BoxCall::FatalError << user << QMessageBox::Critical << fatal << ok
                                     << true << ok << QStringList{result(fatal, "Ok")};
        QTest::newRow("information") << BoxCall::Information << user << QMessageBox::Information << "T" << ok
                                     << true << ok << QStringList{titled("T", "info"), result("T", "Ok")};
        // The handler rows expect the same lines as the user-action rows; only their timing
        // differs.
        QTest::newRow("information of a handler")
            << BoxCall::Information << handler << QMessageBox::Information << "T" << ok << true << ok
            << QStringList{titled("T", "info"), result("T", "Ok")};
        QTest::newRow("information modeless")
            << BoxCall::InformationModeless << user << QMessageBox::Information << "T" << ok << false << none
            << QStringList{titled("T", "info")};
        QTest::newRow("question") << BoxCall::Question << user << QMessageBox::Question << "T"
                                  << int(QMessageBox::Yes | QMessageBox::No) << true << int(QMessageBox::No)
                                  << QStringList{titled("T"), result("T", "No")};
        QTest::newRow("warning with title")
            << BoxCall::WarningWithTitle << user << QMessageBox::Warning << "T" << ok << true << ok
            << QStringList{titled("T"), result("T", "Ok")};
        QTest::newRow("warning with title of a handler")
            << BoxCall::WarningWithTitle << handler << QMessageBox::Warning << "T" << ok << true << ok
            << QStringList{titled("T"), result("T", "Ok")};
        QTest::newRow("warning modeless with title")
            << BoxCall::WarningModelessWithTitle << user << QMessageBox::Warning << "T" << ok << false << none
            << QStringList{titled("T")};
        QTest::newRow("warning") << BoxCall::Warning << user << QMessageBox::Warning << warning << ok << true
                                 << ok << QStringList{titled(warning), result(warning, "Ok")};
        QTest::newRow("warning of a handler")
            << BoxCall::Warning << handler << QMessageBox::Warning << warning << ok << true << ok
            << QStringList{titled(warning), result(warning, "Ok")};
        QTest::newRow("warning modeless") << BoxCall::WarningModeless << user << QMessageBox::Warning
                                          << warning << ok << false << none << QStringList{titled(warning)};
    }

    void boxes()
    {
        QFETCH(BoxCall, call);
        QFETCH(ZCore::EBoxTrigger, trigger);
        QFETCH(QMessageBox::Icon, icon);
        QFETCH(QString, title);
        QFETCH(int, buttons);
        QFETCH(bool, modal);
        QFETCH(int, answer);
        QFETCH(QStringList, lines);
        const QString text = QStringLiteral("Tag >> the text");
        QWidget parent;
        // The recorder needs a real button, so rows expecting NoButton (the modeless calls) still
        // answer Ok; their calls never assign returned.
        m_boxes->setAnswer(
            QMessageBox::StandardButton(answer == QMessageBox::NoButton ? QMessageBox::Ok : answer));

        LogCapture log;
        QMessageBox::StandardButton returned = QMessageBox::NoButton;
        switch (call) {
        case BoxCall::Critical:
            returned = Logger::showCritical(text, title, &parent);
            break;
        case BoxCall::CriticalError:
            returned = Logger::showCriticalError(text, &parent);
            break;
        case BoxCall::FatalError:
            returned = Logger::showFatalError(text, &parent);
            break;
        case BoxCall::Information:
            returned = Logger::showInformation(text, title, &parent, trigger);
            break;
        case BoxCall::InformationModeless:
            Logger::showInformationModeless(text, title, &parent);
            break;
        case BoxCall::Question:
            returned = Logger::showQuestion(text, title, &parent);
            break;
        case BoxCall::WarningWithTitle:
            returned = Logger::showWarningWithTitle(text, title, &parent, trigger);
            break;
        case BoxCall::WarningModelessWithTitle:
            Logger::showWarningModelessWithTitle(text, title, &parent);
            break;
        case BoxCall::Warning:
            returned = Logger::showWarning(text, &parent, trigger);
            break;
        case BoxCall::WarningModeless:
            Logger::showWarningModeless(text, &parent);
            break;
        }

        // Handler-triggered boxes are queued and shown only by the event loop that QTRY_COMPARE
        // runs.
        if (trigger == ZCore::EBoxTrigger::HANDLER) {
            // Nothing of the box before the handler has returned but its titled line.
            QCOMPARE(int(returned), int(QMessageBox::NoButton));
            QCOMPARE(m_boxes->count(), 0);
            QCOMPARE(log.lines(), lines.mid(0, 1));
            QTRY_COMPARE(m_boxes->count(), 1);
        } else {
            // User-triggered boxes are shown during the call and return the recorder's answer;
            // modeless calls leave returned at NoButton.
            QCOMPARE(int(returned), answer);
            QCOMPARE(m_boxes->count(), 1);
        }
        const auto box = m_boxes->last();
        QCOMPARE(box.icon, icon);
        QCOMPARE(box.title, title);
        QCOMPARE(box.text, QStringLiteral("the text"));
        QCOMPARE(int(box.buttons), buttons);
        QCOMPARE(box.modal, modal);
        // The parent widget is passed through to the box unchanged.
        QCOMPARE(box.parent.data(), &parent);
        QCOMPARE(log.lines(), lines);
    }

    void zAssertLogsAndCarriesOn()
    {
        LogCapture log;
        int calls = 0;
        // Counting calls shows that Z_ASSERT evaluates its expression exactly once per use.
        auto check = [&calls](bool result) {
            ++calls;
            return result;
        };
        Z_ASSERT(check(true));
        QVERIFY(log.entries().isEmpty());

        // Taken one line above, so it is the line of the failing Z_ASSERT that the message must
        // name.
        const int line = __LINE__ + 1;
        Z_ASSERT(check(false));
        bool carriedOn = true;

        // Reaching here shows that a failed Z_ASSERT only logs and does not abort.
        QVERIFY(carriedOn);
        QCOMPARE(calls, 2);
        // One warning: the passing check logs nothing, and the failing one logs the file, line and
        // expression text.
        QCOMPARE(log.entries().size(), 1);
        QCOMPARE(log.entries().first().type, QtWarningMsg);
        QCOMPARE(
            log.entries().first().text,
            QStringLiteral("Z_ASSERT tests/core/common/tst_logger.cpp @ %1\nfailed expression: check(false)")
                .arg(line));
    }

    void fatalMessageShowsBoxThenEnds()
    {
        QProcess child;
        // Run in a child process because a fatal message ends the program; the child prints each
        // shown box as "BOX|title|text" on standard output.
        child.start(QStringLiteral(TQS_BINARY_DIR "/tests/tqs_logger_child"), {"fatal", m_dir->path()});
        QVERIFY(child.waitForFinished(30000));
        // The child ends as a crash rather than a normal exit, after its box has been shown and
        // answered.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        QCOMPARE(out, QStringLiteral("BOX|%1|fatal stop\n").arg(qtTrId("wb_err_fatal_title")));

        const QStringList files = logFiles();
        QCOMPARE(files.size(), 1);
        const QStringList lines = readLines(logsDir() + QLatin1Char('/') + files.first());
        QVERIFY(!lines.isEmpty());
        // The level column holds FATAL, and the message text follows it.
        QVERIFY2(lines.first().contains(QLatin1String("][   FATAL   ]: Child >> fatal stop")),
                 qPrintable(lines.first()));
        // The box's own line, raised inside the handler, still reaches the file.
        QVERIFY(lines.last().endsWith(
            QStringLiteral("[ %1 ] >> dialog result: Ok").arg(qtTrId("wb_err_fatal_title"))));
    }

    void loggingAfterApplicationAndLoggerAreGone()
    {
        const QString dataDir = m_dir->path() + QStringLiteral("/j.logan");
        QProcess child;
        // "exit" mode writes into a data folder whose name contains ".log", as a secondary
        // instance.
        child.start(QStringLiteral(TQS_BINARY_DIR "/tests/tqs_logger_child"), {"exit", dataDir});
        QVERIFY(child.waitForFinished(30000));
        const QString err = QString::fromUtf8(child.readAllStandardError());
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(err));
        // Once the logger is gone, messages go to standard error instead of the file, along with
        // notes that boxes were not shown.
        QVERIFY2(err.contains(QLatin1String("LateSaver >> saving after logger")), qPrintable(err));
        QVERIFY2(err.contains(QLatin1String(">> box not shown: late box")), qPrintable(err));

        const QStringList files = QDir(dataDir + QStringLiteral("/logs")).entryList(QDir::Files);
        QCOMPARE(files.size(), 1);
        // A single secondary file shows the late output never created a second file.
        QVERIFY2(files.first().endsWith(QLatin1String(".secondary-log")), qPrintable(files.first()));
        const QString content = readLines(dataDir + QStringLiteral("/logs/") + files.first()).join('\n');
        // Critical messages logged before any widgets exist and after the application ends are
        // still written, each followed by a line saying its box was not shown.
        QVERIFY(content.contains(QLatin1String("Child >> critical without widgets")));
        QVERIFY(content.contains(QLatin1String(">> box not shown: critical without widgets")));
        QVERIFY(content.contains(QLatin1String("Child >> critical after app")));
        QVERIFY(content.contains(QLatin1String(">> box not shown: critical after app")));
        // Nothing from the late saver reaches the file.
        QVERIFY(!content.contains(QLatin1String("LateSaver")));
    }
};

QTEST_MAIN(TestLogger)
#include "tst_logger.moc"
