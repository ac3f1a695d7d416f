// Start-up of the application: from the start of a fresh process to the first paint of the main window,
// and the resident memory at that moment. Each iteration starts this program again as a child on a fresh
// data folder; the child runs the whole start-up and reports when the main window first paints.
#include "app/AppInitializer.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <ctime>

namespace {

// Set in the child's environment: the file the child writes its report to.
const char* const REPORT_ENV = "TQS_BENCH_STARTUP_REPORT";
constexpr int CHILD_TIMEOUT_MS = 120000;

// System-wide monotonic clock, comparable between the parent and the child.
qint64 monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

qint64 residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Child side: watches the paint events of the application and reports the first one of the main window.
class FirstPaintProbe : public QObject {
public:
    explicit FirstPaintProbe(QString report_path, QObject* parent)
        : QObject(parent), _report_path(std::move(report_path))
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (_reported || event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        const QWidget* window = static_cast<QWidget*>(watched)->window();
        if (!window || window->objectName() != QLatin1String("MainWindow"))
            return false;
        _reported = true;
        const qint64 painted_ns = monotonicNs();
        QFile report(_report_path);
        if (report.open(QIODevice::WriteOnly | QIODevice::Truncate))
            report.write(QByteArray::number(painted_ns) + ' ' + QByteArray::number(residentKiB()) + '\n');
        // The first paint may come from an event pass before the event loop runs, where quit() would be
        // lost: keep asking until the loop has ended.
        auto* quitter = new QTimer(this);
        connect(quitter, &QTimer::timeout, qApp, &QCoreApplication::quit);
        quitter->start(10);
        return false;
    }

private:
    QString _report_path;
    bool _reported = false;
};

void installProbe()
{
    auto* probe = new FirstPaintProbe(qEnvironmentVariable(REPORT_ENV), qApp);
    qApp->installEventFilter(probe);
}

struct ChildReport {
    qint64 painted_ns = 0;
    qint64 rss_kib = 0;
};

// Starts the child on a fresh data folder; false when it reported nothing.
bool runChild(ChildReport& report, qint64& started_ns, QString& error)
{
    QTemporaryDir home;
    if (!home.isValid()) {
        error = QStringLiteral("no temporary folder");
        return false;
    }
    const QString tmp = home.filePath(QStringLiteral("tmp"));
    QDir().mkpath(tmp);
    QDir().mkpath(home.filePath(QStringLiteral("data")));
    QDir().mkpath(home.filePath(QStringLiteral("config")));
    const QString report_path = home.filePath(QStringLiteral("report"));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("TMPDIR"), tmp);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), tmp);
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QString::fromLatin1(REPORT_ENV), report_path);

    QProcess child;
    child.setProgram(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath());
    child.setProcessEnvironment(env);
    child.setStandardOutputFile(QProcess::nullDevice());
    child.setStandardErrorFile(QProcess::nullDevice());
    started_ns = monotonicNs();
    child.start();
    if (!child.waitForFinished(CHILD_TIMEOUT_MS)) {
        child.kill();
        child.waitForFinished();
        error = QStringLiteral("the child did not finish");
        return false;
    }
    QFile file(report_path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("the main window never painted");
        return false;
    }
    const QList<QByteArray> fields = file.readAll().trimmed().split(' ');
    report.painted_ns = fields.value(0).toLongLong();
    report.rss_kib = fields.value(1).toLongLong();
    if (report.painted_ns <= started_ns || report.rss_kib <= 0) {
        error = QStringLiteral("unreadable report");
        return false;
    }
    return true;
}

void BM_StartupToFirstPaint(benchmark::State& state)
{
    double total_ms = 0;
    double total_rss_mib = 0;
    qint64 runs = 0;
    for (auto _ : state) {
        ChildReport report;
        qint64 started_ns = 0;
        QString error;
        if (!runChild(report, started_ns, error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        const double elapsed_s = double(report.painted_ns - started_ns) / 1e9;
        state.SetIterationTime(elapsed_s);
        total_ms += elapsed_s * 1000.0;
        total_rss_mib += double(report.rss_kib) / 1024.0;
        ++runs;
    }
    if (runs > 0) {
        state.counters["first_paint_ms"] = total_ms / double(runs);
        state.counters["rss_MiB"] = total_rss_mib / double(runs);
    }
}
BENCHMARK(BM_StartupToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(REPORT_ENV)) {
        // The child: the application's own start-up, as main() runs it.
        qAddPreRoutine(installProbe);
        ZApp::AppInitializer& initializer = ZApp::AppInitializer::instance();
        initializer.setUseSplashScreen(true);
        return initializer.init(argc, argv);
    }
    // The parent waits for its children through QProcess.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
