#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <vector>

// Drives the real application binary: every test gets data, temporary and home folders of its
// own, so lock files, local servers and logs of one test never meet those of another.

namespace {

const QString BINARY = QStringLiteral(TQS_BINARY_DIR "/app/TovrekQS");
const QString SERVER_NAME = QStringLiteral("TovrekQS_local_server");
const int START_TIMEOUT = 60000;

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

// The local server is a socket file in the temporary folder, and a socket path holds at most
// 107 bytes: keep the folder short even when the build folder is deep.
QString shortTempBase()
{
    const QString base = QDir::tempPath();
    return base.size() <= 40 ? base : QStringLiteral("/tmp");
}

class AppRuns {
public:
    AppRuns() : m_root(shortTempBase() + QStringLiteral("/tqs-XXXXXX"))
    {
        for (const char* sub : {"data", "tmp", "home", "runtime"})
            QDir().mkpath(m_root.filePath(QString::fromLatin1(sub)));
        QFile::setPermissions(m_root.filePath(QStringLiteral("runtime")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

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

    QProcess* start(const QStringList& arguments = {})
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_root.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("TMPDIR"), m_root.filePath(QStringLiteral("tmp")));
        env.insert(QStringLiteral("HOME"), m_root.filePath(QStringLiteral("home")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_root.filePath(QStringLiteral("runtime")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process->setProcessEnvironment(env);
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
        if (!process->waitForFinished(START_TIMEOUT) || process->exitStatus() != QProcess::NormalExit)
            return false;
        *exit_code = process->exitCode();
        return true;
    }

    QString appDataDir() const { return m_root.filePath(QStringLiteral("data/Plumo/TovrekQS")); }
    QString lockFilePath() const { return appDataDir() + QStringLiteral("/TovrekQS_instance.lock"); }
    QString serverSocketPath() const { return m_root.filePath(QStringLiteral("tmp/")) + SERVER_NAME; }
    QString logsDir() const { return appDataDir() + QStringLiteral("/logs"); }

    // Log files whose name ends with ".<extension>", oldest name first.
    QStringList logFiles(const QString& extension) const
    {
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
        const bool logged = QTest::qWaitFor(
            [&] {
                const QStringList files = logFiles(QStringLiteral("log"));
                if (files.size() == 1 && count(files.first(), text) > 0)
                    found = files.first();
                return !found.isEmpty();
            },
            START_TIMEOUT);
        return logged ? found : QString();
    }

    void removeLogs() { QDir(logsDir()).removeRecursively(); }

private:
    QTemporaryDir m_root;
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT

private slots:
    void secondaryInstancesWakeThePrimary()
    {
        AppRuns runs;
        QVERIFY(runs.isValid());
        QProcess* primary = runs.start();
        const QString primary_log = runs.waitForLog(LAUNCHED);
        QVERIFY2(!primary_log.isEmpty(), "the primary instance did not start its local server");
        QCOMPARE(AppRuns::count(primary_log, LOCKED), 1);

        for (int i = 1; i <= 40; ++i) {
            const QStringList before = runs.logFiles(QStringLiteral("secondary-log"));
            int exit_code = -1;
            QVERIFY2(runs.run({}, &exit_code), qPrintable(QStringLiteral("secondary %1 did not end").arg(i)));
            QCOMPARE(exit_code, 1);

            QStringList added = runs.logFiles(QStringLiteral("secondary-log"));
            for (const QString& path : before)
                added.removeOne(path);
            QCOMPARE(added.size(), 1);
            for (const QString& line : {NOT_PRIMARY, SIGNALLED, CLOSING})
                QVERIFY2(AppRuns::count(added.first(), line) == 1, qPrintable(line));
            QCOMPARE(AppRuns::count(added.first(), MAIN_WINDOW), 0);

            QTRY_COMPARE_WITH_TIMEOUT(AppRuns::count(primary_log, WOKEN), i, START_TIMEOUT);
        }
        QCOMPARE(runs.logFiles(QStringLiteral("log")), QStringList{primary_log});
        QCOMPARE(primary->state(), QProcess::Running);
        // A normal start-up reports no failure (and so opens no box).
        QVERIFY(!AppRuns::read(primary_log).contains(QLatin1String("CRITICAL")));
    }

    void ignoringTheSingleInstance()
    {
        AppRuns runs;
        QVERIFY(runs.isValid());
        runs.start({QStringLiteral("--ignore_single_instance")});
        runs.start({QStringLiteral("--ignore_single_instance")});

        QStringList logs;
        QVERIFY(QTest::qWaitFor(
            [&] {
                logs = runs.logFiles(QStringLiteral("log"));
                return logs.size() == 2 && AppRuns::count(logs.at(0), MAIN_WINDOW) == 1 &&
                       AppRuns::count(logs.at(1), MAIN_WINDOW) == 1;
            },
            START_TIMEOUT));
        for (const QString& log : logs) {
            QCOMPARE(AppRuns::count(log, MAIN_WINDOW), 1);
            QCOMPARE(AppRuns::count(log, QStringLiteral("AppInitializer >> single instance is ignored")), 1);
            QCOMPARE(AppRuns::count(log, QStringLiteral("AppInitializer >> IPC is ignored")), 1);
            QVERIFY(!AppRuns::read(log).contains(QLatin1String("lockfile")));
            QVERIFY(!AppRuns::read(log).contains(QLatin1String("local server")));
        }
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
        first->kill();
        QVERIFY(first->waitForFinished(START_TIMEOUT));
        QVERIFY(QFile::exists(runs.lockFilePath()));
        QVERIFY(QFile::exists(runs.serverSocketPath()));
        runs.removeLogs();

        runs.start();
        const QString log = runs.waitForLog(LAUNCHED);
        QVERIFY(!log.isEmpty());
        QCOMPARE(AppRuns::count(log, LOCKED), 1);
        const QString text = AppRuns::read(log);
        QVERIFY(text.contains(
            QStringLiteral("]: AppInitializer >> target address for local server cannot be used: "
                           "TovrekQS_local_server.\nRemoving server and trying to launch it one "
                           "more time..\n")));
        QCOMPARE(AppRuns::count(
                     log, QStringLiteral("AppInitializer >> successfully removed local server. Launching "
                                         "it one more time..")),
                 1);

        int exit_code = -1;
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
        QCOMPARE(AppRuns::read(runs.lockFilePath()).section(QLatin1Char('\n'), 0, 0),
                 QString::number(primary->processId()));

        int exit_code = -1;
        QVERIFY2(runs.run({}, &exit_code), "the second instance ran as a primary too");
        QCOMPARE(exit_code, 1);
        QTRY_COMPARE_WITH_TIMEOUT(AppRuns::count(log, WOKEN), 1, START_TIMEOUT);
    }

    void helpListsTheOptions()
    {
        AppRuns runs;
        QVERIFY(runs.isValid());
        QProcess* process = runs.start({QStringLiteral("--help")});
        QVERIFY(process->waitForFinished(START_TIMEOUT));
        QCOMPARE(process->exitStatus(), QProcess::NormalExit);
        QCOMPARE(process->exitCode(), 0);
        const QString help = QString::fromUtf8(process->readAllStandardOutput());
        for (const char* option : {"--help", "--force_http", "--ignore_single_instance",
                                   "--force_firmware_update", "--use_dev_updates"})
            QVERIFY2(help.contains(QLatin1String(option)), option);
        QVERIFY(help.contains(QLatin1String("Forces app to use HTTP instead of HTTPS")));
        QVERIFY(!QFile::exists(runs.lockFilePath()));
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
