// Start-up of the application against a bare Qt window: from the start of a fresh process to the first
// flush of the window's backing store, that is the moment the first frame leaves for the screen. Each
// iteration starts this program twice as a child on a fresh data folder, once running the application's
// whole start-up and once showing a bare QWidget, alternating which goes first; the first pair is a
// warm-up and is dropped. The figures are medians; the ratio is the application's median over the bare
// window's.
#include "app/AppInitializer.h"

#include <QApplication>
#include <QBackingStore>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <vector>

namespace {

// Set in the child's environment: the file the child writes its report to, and what it runs.
const char* const REPORT_ENV = "TQS_BENCH_STARTUP_REPORT";
const char* const MODE_ENV = "TQS_BENCH_STARTUP_MODE";
const QString MODE_APP = QStringLiteral("app");
const QString MODE_BARE = QStringLiteral("bare");
constexpr int CHILD_TIMEOUT_MS = 120000;

qint64 clockNs(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// System-wide monotonic clock, comparable between the parent and the child.
qint64 monotonicNs()
{
    return clockNs(CLOCK_MONOTONIC);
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

// Child side: the top-level widget whose first flush ends the run ("MainWindow", or the bare window).
QString g_target_name;
bool g_reported = false;

bool isTarget(QWindow* window)
{
    if (!window || !qApp)
        return false;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->windowHandle() == window)
            return widget->objectName() == g_target_name;
    return false;
}

void reportFlush()
{
    g_reported = true;
    const qint64 flushed_ns = monotonicNs();
    const qint64 cpu_ns = clockNs(CLOCK_PROCESS_CPUTIME_ID);
    QFile report(qEnvironmentVariable(REPORT_ENV));
    if (report.open(QIODevice::WriteOnly | QIODevice::Truncate))
        report.write(QByteArray::number(flushed_ns) + ' ' + QByteArray::number(residentKiB()) + ' ' +
                     QByteArray::number(cpu_ns) + '\n');
    // The first flush may come from an event pass before the event loop runs, where quit() would be
    // lost: keep asking until the loop has ended.
    auto* quitter = new QTimer(qApp);
    QObject::connect(quitter, &QTimer::timeout, qApp, &QCoreApplication::quit);
    quitter->start(10);
}

} // namespace

// Every widget window reaches the screen through this function; the child notes the first call for its
// target window, then hands the call on to Qt's own.
void QBackingStore::flush(const QRegion& region, QWindow* window, const QPoint& offset)
{
    using Flush = void (*)(QBackingStore*, const QRegion&, QWindow*, const QPoint&);
    static const auto qt_flush =
        reinterpret_cast<Flush>(dlsym(RTLD_NEXT, "_ZN13QBackingStore5flushERK7QRegionP7QWindowRK6QPoint"));
    if (!g_reported && !g_target_name.isEmpty() && isTarget(window ? window : this->window()))
        reportFlush();
    if (qt_flush)
        qt_flush(this, region, window, offset);
}

namespace {

int runBareWindow(int& argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setObjectName(QStringLiteral("BareWindow"));
    window.show();
    return QApplication::exec();
}

struct ChildReport {
    double elapsed_ms = 0;
    double cpu_ms = 0;
    double rss_mib = 0;
};

// Starts the child on a fresh data folder; false when it reported nothing.
bool runChild(const QString& mode, ChildReport& report, QString& error)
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
    env.insert(QString::fromLatin1(MODE_ENV), mode);

    QProcess child;
    child.setProgram(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath());
    child.setProcessEnvironment(env);
    child.setStandardOutputFile(QProcess::nullDevice());
    child.setStandardErrorFile(QProcess::nullDevice());
    const qint64 started_ns = monotonicNs();
    child.start();
    if (!child.waitForFinished(CHILD_TIMEOUT_MS)) {
        child.kill();
        child.waitForFinished();
        error = mode + QStringLiteral(": the child did not finish");
        return false;
    }
    QFile file(report_path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = mode + QStringLiteral(": the window was never flushed");
        return false;
    }
    const QList<QByteArray> fields = file.readAll().trimmed().split(' ');
    const qint64 flushed_ns = fields.value(0).toLongLong();
    const qint64 rss_kib = fields.value(1).toLongLong();
    const qint64 cpu_ns = fields.value(2).toLongLong();
    if (flushed_ns <= started_ns || rss_kib <= 0 || cpu_ns <= 0) {
        error = mode + QStringLiteral(": unreadable report");
        return false;
    }
    report.elapsed_ms = double(flushed_ns - started_ns) / 1e6;
    report.cpu_ms = double(cpu_ns) / 1e6;
    report.rss_mib = double(rss_kib) / 1024.0;
    return true;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

void BM_StartupToFirstFlush(benchmark::State& state)
{
    QString error;
    ChildReport warm_up;
    if (!runChild(MODE_APP, warm_up, error) || !runChild(MODE_BARE, warm_up, error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    std::vector<double> app_ms, bare_ms, app_cpu_ms, bare_cpu_ms, app_rss;
    bool app_first = true;
    for (auto _ : state) {
        ChildReport app;
        ChildReport bare;
        const bool ok = app_first ? runChild(MODE_APP, app, error) && runChild(MODE_BARE, bare, error)
                                  : runChild(MODE_BARE, bare, error) && runChild(MODE_APP, app, error);
        if (!ok) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        app_first = !app_first;
        state.SetIterationTime(app.elapsed_ms / 1000.0);
        app_ms.push_back(app.elapsed_ms);
        bare_ms.push_back(bare.elapsed_ms);
        app_cpu_ms.push_back(app.cpu_ms);
        bare_cpu_ms.push_back(bare.cpu_ms);
        app_rss.push_back(app.rss_mib);
    }
    const double app_median = median(app_ms);
    const double bare_median = median(bare_ms);
    state.counters["app_ms"] = app_median;
    state.counters["bare_ms"] = bare_median;
    state.counters["ratio"] = bare_median > 0 ? app_median / bare_median : 0;
    state.counters["app_min_ms"] = *std::min_element(app_ms.begin(), app_ms.end());
    state.counters["bare_min_ms"] = *std::min_element(bare_ms.begin(), bare_ms.end());
    const double bare_cpu = median(bare_cpu_ms);
    state.counters["cpu_ratio"] = bare_cpu > 0 ? median(app_cpu_ms) / bare_cpu : 0;
    state.counters["rss_MiB"] = median(app_rss);
}
BENCHMARK(BM_StartupToFirstFlush)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(REPORT_ENV)) {
        if (qEnvironmentVariable(MODE_ENV) == MODE_BARE) {
            g_target_name = QStringLiteral("BareWindow");
            return runBareWindow(argc, argv);
        }
        // The application's own start-up, as main() runs it.
        g_target_name = QStringLiteral("MainWindow");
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
