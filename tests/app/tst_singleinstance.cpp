/*
 * Launches the real application binary as separate processes and checks its single-instance
 * behaviour through the log files each run writes. The first run locks a file and starts a local
 * server; later runs find the lock, signal that server and exit with code 1. AppRuns owns one set
 * of folders and every process it starts, kills any still running when it goes out of scope, and
 * reads logs back by polling. Each test builds the exact list of start-up entries it expects and
 * compares it with what startUpEntries pulls from a log, so any new, changed or reordered start-up
 * message fails these tests.
 */
#include "support/AppFolders.h"
#include "support/EventWait.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <memory>
#include <vector>

// Drives the real application binary: every test gets data, temporary and home folders of its
// own, so lock files, local servers and logs of one test never meet those of another.

namespace {

// TQS_BINARY_DIR must be a string literal defined by the build, since it is joined to the rest by
// literal concatenation.
const QString BINARY = QStringLiteral(TQS_BINARY_DIR "/app/TovrekQS");
// serverSocketPath appends this name to the run's tmp folder, and the LAUNCHED text repeats it, so
// the two must change together.
const QString SERVER_NAME = QStringLiteral("TovrekQS_local_server");
// In milliseconds, and used for every wait here: process end, log polling and the wait after a
// kill.
const int START_TIMEOUT = 60000;

// count matches these texts as line endings after "]: ", so each one must equal the end of its log
// line exactly, trailing dots included.
const QString LOCKED =
    QStringLiteral("AppInitializer >> locked successfully lockfile, thus it is the primary instance");
const QString LAUNCHED = QStringLiteral(
    "AppInitializer >> the primary instance successfully launched local server: TovrekQS_local_server");
const QString NOT_PRIMARY = QStringLiteral(
    "AppInitializer [ WIN ] >> failed to remove stale lockfile, thus it is not the primary instance");
const QString SIGNALLED =
    QStringLiteral("AppInitializer >> signaled the primary instance of running this secondary one");
const QString CLOSING = QStringLiteral("AppInitializer >> closing this secondary instance..");
const QString WOKEN = QStringLiteral("AppInitializer >> a secondary instance asked to raise the main window");
const QString MAIN_WINDOW = QStringLiteral("AppInitializer >> loading Main Window..");
// Ends with "at: " because the folder path follows it; startUpEntries keeps entries that start
// with this prefix besides the AppInitializer ones.
const QString TEMP_DIR_CREATED = QStringLiteral("Utility::Path >> created dir [ TEMP_DIR ] at: ");

// The entries every role logs first: the build, the version and the launch options.
QStringList commonStartUp(const QStringList& arguments, const QString& options)
{
    // The launch parameters line holds the binary path and then the arguments, separated by
    // blanks: {"--ignore_single_instance"} gives "[ <BINARY> --ignore_single_instance ]". The
    // options block follows a newline because startUpEntries joins continuation lines with '\n'.
    return {QStringLiteral("INFO: AppInitializer >> Qt build: " QT_VERSION_STR),
            QStringLiteral("INFO: AppInitializer >> initializing application ver. 2.11.10.."),
            QStringLiteral("WARNING: AppInitializer >> parsed launch parameters: [ %1 ]")
                .arg((QStringList{BINARY} + arguments).join(QLatin1Char(' '))),
            QStringLiteral("INFO: AppInitializer >> launch options configuration:\n") + options};
}

// All four options false, which is what a start without arguments has to log.
const QString NO_OPTIONS = QStringLiteral(
    "force_http: false\nignore_single_instance: false\nforce_firmware_update: false\nuse_dev_updates: false");

// One isolated run environment plus every process started in it; the tests read results only from
// files under its folders.
class AppRuns {
public:
    AppRuns() = default;

    // The body runs before the members are destroyed, and m_processes goes before m_root because
    // it is declared later, so survivors are killed and awaited before the folders object is
    // destroyed, even when a failed QVERIFY returns early.
    ~AppRuns()
    {
        for (const auto& process : m_processes) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(START_TIMEOUT);
            }
        }
    }

    bool isValid() const { return m_root.isValid(); }

    // Does not wait for the start; the returned pointer is not owned by the caller and stays valid
    // while this object lives, because a growing vector moves only the unique_ptr and never the
    // QProcess.
    QProcess* start(const QStringList& arguments = {})
    {
        auto process = std::make_unique<QProcess>();
        // This is how the run's folders reach the child; without it the child would inherit the
        // test's own environment.
        process->setProcessEnvironment(m_root.environment());
        process->setProgram(BINARY);
        process->setArguments(arguments);
        process->start();
        m_processes.push_back(std::move(process));
        return m_processes.back().get();
    }

    // Runs an instance to its end; false when it does not end in time.
    bool run(const QStringList& arguments, int* exit_code)
    {
        QProcess* process = start(arguments);
        // False on a timeout or a crash. exit_code is written only when true, and a process that
        // timed out keeps running until the destructor kills it.
        if (!process->waitForFinished(START_TIMEOUT) || process->exitStatus() != QProcess::NormalExit)
            return false;
        *exit_code = process->exitCode();
        return true;
    }

    // These paths must match where the application puts its files under m_root; the tests check
    // the lock file and the socket through them.
    QString appDataDir() const { return m_root.filePath(QStringLiteral("data/Plumo/TovrekQS")); }
    QString lockFilePath() const { return appDataDir() + QStringLiteral("/TovrekQS_instance.lock"); }
    QString serverSocketPath() const { return m_root.filePath(QStringLiteral("tmp/")) + SERVER_NAME; }
    QString logsDir() const { return appDataDir() + QStringLiteral("/logs"); }

    // Log files whose name ends with ".<extension>", oldest name first.
    QStringList logFiles(const QString& extension) const
    {
        // A missing logs folder gives an empty list. "log" and "secondary-log" select disjoint
        // sets, since "*.log" needs a dot right before "log".
        const QStringList names =
            QDir(logsDir()).entryList({QStringLiteral("*.") + extension}, QDir::Files, QDir::Name);
        QStringList paths;
        for (const QString& name : names)
            paths.append(logsDir() + QLatin1Char('/') + name);
        return paths;
    }

    static QString read(const QString& path)
    {
        QFile file(path);
        // An unreadable or missing file reads as empty, so count gives 0 and startUpEntries gives
        // no entries.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Number of lines of the file that end with the text (a line is "[ time ][ level ]: text").
    static int count(const QString& path, const QString& text)
    {
        int n = 0;
        const QStringList lines = read(path).split(QLatin1Char('\n'));
        for (const QString& line : lines)
            n += line.endsWith(QStringLiteral("]: ") + text) ? 1 : 0;
        return n;
    }

    // The one ordinary log file, once it holds the text.
    QString waitForLog(const QString& text) const
    {
        QString found;
        // found is set only while exactly one .log file exists, so a second primary's log keeps
        // this waiting until the timeout and then gives an empty path.
        const bool logged = TqsTest::waitFor(
            [&] {
                const QStringList files = logFiles(QStringLiteral("log"));
                if (files.size() == 1 && count(files.first(), text) > 0)
                    found = files.first();
                return !found.isEmpty();
            },
            START_TIMEOUT);
        return logged ? found : QString();
    }

    // Lets the next run's log be the only .log file, which waitForLog needs.
    void removeLogs() { QDir(logsDir()).removeRecursively(); }

    // The start-up's entries of a log file (its own and the creation of its temporary folder), each
    // as "<level>: <text>"; an entry runs on over the lines that do not start a new one.
    static QStringList startUpEntries(const QString& path)
    {
        // Captures the level without its padding and the text after "]: ": "[ t ][ WARNING ]:
        // AppInitializer >> x" becomes "WARNING: AppInitializer >> x".
        static const QRegularExpression head(QStringLiteral("^\\[[^\\]]*\\]\\[\\s*(\\w+)\\s*\\]: (.*)$"));
        QStringList entries;
        bool start_up = false;
        // trimmed drops the final newline, which would otherwise add an empty line to the last
        // entry.
        const QStringList lines = read(path).trimmed().split(QLatin1Char('\n'));
        for (const QString& line : lines) {
            const QRegularExpressionMatch match = head.match(line);
            if (!match.hasMatch()) {
                // start_up is true only right after an append, so entries is never empty when
                // last() is called.
                if (start_up)
                    entries.last() += QLatin1Char('\n') + line;
                continue;
            }
            const QString text = match.captured(2);
            // start_up is reset at every header, so continuation lines of entries that are not
            // kept are dropped with them.
            start_up = text.startsWith(QLatin1String("AppInitializer ")) || text.startsWith(TEMP_DIR_CREATED);
            if (start_up)
                entries.append(match.captured(1) + QStringLiteral(": ") + text);
        }
        return entries;
    }

private:
    AppFolders m_root;
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT

private slots:
    // One primary, then 40 secondaries run one after another; each must exit with 1, write exactly
    // one new secondary log with the expected entries, and raise the primary's wake-up count to
    // exactly its own number.
    void secondaryInstancesWakeThePrimary()
    {
        AppRuns runs;
        QVERIFY(runs.isValid());
        QProcess* primary = runs.start();
        const QString primary_log = runs.waitForLog(LAUNCHED);
        QVERIFY2(!primary_log.isEmpty(), "the primary instance did not start its local server");
        // Entries after LAUNCHED are still being written, so the comparison waits until the main
        // window entry is there.
        QTRY_COMPARE_WITH_TIMEOUT(AppRuns::count(primary_log, MAIN_WINDOW), 1, START_TIMEOUT);
        const QString temp_dir = runs.appDataDir() + QStringLiteral("/tmp");
        const QString lock_file_at =
            QStringLiteral("INFO: AppInitializer >> target lockfile is located at: ") + runs.lockFilePath();
        const QStringList primary_entries =
            commonStartUp({}, NO_OPTIONS) +
            QStringList{QStringLiteral("INFO: ") + TEMP_DIR_CREATED + temp_dir, lock_file_at,
                        QStringLiteral("INFO: ") + LOCKED, QStringLiteral("INFO: ") + LAUNCHED,
                        QStringLiteral("INFO: ") + MAIN_WINDOW};
        QCOMPARE(AppRuns::startUpEntries(primary_log), primary_entries);
        QVERIFY(QFileInfo(temp_dir).isDir());
        const QStringList secondary_entries =
            commonStartUp({}, NO_OPTIONS) +
            QStringList{lock_file_at, QStringLiteral("WARNING: ") + NOT_PRIMARY,
                        QStringLiteral("INFO: ") + SIGNALLED, QStringLiteral("WARNING: ") + CLOSING};

        // Repeated starts check that the primary's server keeps answering, not only the first
        // signal.
        for (int i = 1; i <= 40; ++i) {
            // The snapshot lets the new file be found whatever its name sorts as.
            const QStringList before = runs.logFiles(QStringLiteral("secondary-log"));
            int exit_code = -1;
            QVERIFY2(runs.run({}, &exit_code), qPrintable(QStringLiteral("secondary %1 did not end").arg(i)));
            // Exit code 1 is how a secondary that handed over to the primary ends.
            QCOMPARE(exit_code, 1);

            QStringList added = runs.logFiles(QStringLiteral("secondary-log"));
            for (const QString& path : before)
                added.removeOne(path);
            QCOMPARE(added.size(), 1);
            QCOMPARE(AppRuns::startUpEntries(added.first()), secondary_entries);

            // The primary handles the signal asynchronously; requiring exactly i also catches a
            // secondary that wakes it twice.
            QTRY_COMPARE_WITH_TIMEOUT(AppRuns::count(primary_log, WOKEN), i, START_TIMEOUT);
        }
        // Secondaries never write an ordinary .log file; only the primary's exists.
        QCOMPARE(runs.logFiles(QStringLiteral("log")), QStringList{primary_log});
        QCOMPARE(primary->state(), QProcess::Running);
        // A normal start-up reports no failure (and so opens no box).
        QVERIFY(!AppRuns::read(primary_log).contains(QLatin1String("CRITICAL")));
        // Splash screen, local server and main window were all there when needed.
        QVERIFY(!AppRuns::read(primary_log).contains(QLatin1String("Z_ASSERT")));
    }

    // Two unrestricted starts run at the same time, both must reach the main window, and neither
    // creates a lock file or a server socket.
    void ignoringTheSingleInstance()
    {
        AppRuns runs;
        QVERIFY(runs.isValid());
        // Started without waiting, so the two runs overlap.
        runs.start({QStringLiteral("--ignore_single_instance")});
        runs.start({QStringLiteral("--ignore_single_instance")});

        QStringList logs;
        QVERIFY(TqsTest::waitFor(
            [&] {
                logs = runs.logFiles(QStringLiteral("log"));
                // logFiles sorts by name, so it does not matter which process wrote which log.
                return logs.size() == 2 && AppRuns::count(logs.at(0), MAIN_WINDOW) == 1 &&
                       AppRuns::count(logs.at(1), MAIN_WINDOW) == 1;
            },
            START_TIMEOUT));
        const QStringList unrestricted_entries =
            commonStartUp({QStringLiteral("--ignore_single_instance")},
                          QStringLiteral("force_http: false\nignore_single_instance: true\n"
                                         "force_firmware_update: false\nuse_dev_updates: false")) +
            QStringList{QStringLiteral("WARNING: AppInitializer >> single instance is ignored"),
                        QStringLiteral("WARNING: AppInitializer >> IPC is ignored"),
                        QStringLiteral("INFO: ") + MAIN_WINDOW};
        for (const QString& log : logs) {
            // Both start together: either of them creates the temporary folder.
            QStringList entries = AppRuns::startUpEntries(log);
            // Removes the folder-creation entry from whichever log holds it, so both logs compare
            // with the same list.
            entries.removeAll(QStringLiteral("INFO: ") + TEMP_DIR_CREATED + runs.appDataDir() +
                              QStringLiteral("/tmp"));
            QCOMPARE(entries, unrestricted_entries);
            QVERIFY(!AppRuns::read(log).contains(QLatin1String("lockfile")));
            QVERIFY(!AppRuns::read(log).contains(QLatin1String("local server")));
            QVERIFY(!AppRuns::read(log).contains(QLatin1String("Z_ASSERT")));
        }
        // Both runs must leave no lock file and no socket behind.
        QVERIFY(!QFile::exists(runs.lockFilePath()));
        QVERIFY(!QFile::exists(runs.serverSocketPath()));
    }

    // A primary that died leaves its lock file and its server name; the next start takes both over.
    void deadPrimaryIsTakenOver()
    {
        AppRuns runs;
        QVERIFY(runs.isValid());
        QProcess* first = runs.start();
        QVERIFY(!runs.waitForLog(LAUNCHED).isEmpty());
        // A kill gives the application no chance to clean up, which the next two checks rely on.
        first->kill();
        QVERIFY(first->waitForFinished(START_TIMEOUT));
        QVERIFY(QFile::exists(runs.lockFilePath()));
        QVERIFY(QFile::exists(runs.serverSocketPath()));
        // The next run's log must be the only .log file for waitForLog.
        runs.removeLogs();

        runs.start();
        const QString log = runs.waitForLog(LAUNCHED);
        QVERIFY(!log.isEmpty());
        // The lock is taken exactly once despite the stale file left by the killed run.
        QCOMPARE(AppRuns::count(log, LOCKED), 1);
        const QString text = AppRuns::read(log);
        // This entry spans several lines, so count cannot match it and the whole text is searched
        // with its newlines instead.
        QVERIFY(text.contains(
            QStringLiteral("]: AppInitializer >> target address for local server cannot be used: "
                           "TovrekQS_local_server.\nRemoving server and trying to launch it one "
                           "more time..\n")));
        QCOMPARE(AppRuns::count(
                     log, QStringLiteral("AppInitializer >> successfully removed local server. Launching "
                                         "it one more time..")),
                 1);

        int exit_code = -1;
        // A further start must be a secondary of the new primary and wake it.
        QVERIFY(runs.run({}, &exit_code));
        QCOMPARE(exit_code, 1);
        QTRY_COMPARE_WITH_TIMEOUT(AppRuns::count(log, WOKEN), 1, START_TIMEOUT);
    }

    // A lock file that no live process holds but that cannot be taken over (written on another
    // host) is removed; the instance then holds the lock itself, so the next start is a secondary.
    void foreignLockIsReplaced()
    {
        AppRuns runs;
        QVERIFY(runs.isValid());
        QVERIFY(QDir().mkpath(runs.appDataDir()));
        QFile lock(runs.lockFilePath());
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write("4242\nTovrekQS\nanother-host.invalid\n");
        lock.close();

        QProcess* primary = runs.start();
        const QString log = runs.waitForLog(LAUNCHED);
        QVERIFY(!log.isEmpty());
        QCOMPARE(AppRuns::count(
                     log, QStringLiteral("AppInitializer [ WIN ] >> successfully removed stale lockfile, "
                                         "thus it is the primary instance")),
                 1);
        // The first line of the lock file is now the new primary's process id, so the file was
        // rewritten by that instance.
        QCOMPARE(AppRuns::read(runs.lockFilePath()).section(QLatin1Char('\n'), 0, 0),
                 QString::number(primary->processId()));

        int exit_code = -1;
        QVERIFY2(runs.run({}, &exit_code), "the second instance ran as a primary too");
        QCOMPARE(exit_code, 1);
        QTRY_COMPARE_WITH_TIMEOUT(AppRuns::count(log, WOKEN), 1, START_TIMEOUT);
    }

    // --help prints every option to standard output, exits with 0 and stops before the
    // single-instance step, so no lock file appears.
    void helpListsTheOptions()
    {
        AppRuns runs;
        QVERIFY(runs.isValid());
        QProcess* process = runs.start({QStringLiteral("--help")});
        QVERIFY(process->waitForFinished(START_TIMEOUT));
        QCOMPARE(process->exitStatus(), QProcess::NormalExit);
        QCOMPARE(process->exitCode(), 0);
        // The parser wraps long descriptions; compare with every run of white space made one blank.
        const QString help = QString::fromUtf8(process->readAllStandardOutput()).simplified();
        for (const char* option :
             {"--help",
              "--force_http Forces app to use HTTP instead of HTTPS during communications with server.",
              "--ignore_single_instance Ignores single instance restriction (lock file is ignored), disables "
              "local server used for communication between instances.",
              "--force_firmware_update Ignores firmware version check of any connected device against an "
              "actual one from server.",
              "--use_dev_updates Sets app updater's channel to dev (pre-releases)"})
            QVERIFY2(help.contains(QLatin1String(option)), option);
        QVERIFY(!QFile::exists(runs.lockFilePath()));
    }
};

// No QApplication is needed here, since every window belongs to the child processes.
QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
