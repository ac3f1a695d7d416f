// Start-up of the application against a bare Qt window: from the start of a fresh process to the first
// flush of the window's backing store, that is the moment the first frame leaves for the screen. Each
// iteration starts this program twice as a child on a fresh data folder, once running the application's
// whole start-up and once showing a bare QWidget, alternating which goes first; the first pair is a
// warm-up and is dropped. The figures are medians; the ratio is the application's median over the bare
// window's.
//
// A second benchmark measures the resident memory of the application in use, for the two-port, the
// reflectometer and the spectrum class: after its first frame the child connects an instrument of the
// class (the emulator program on a pseudo-terminal, a process of its own so that its memory is not counted)
// the way the connector does, lets it sweep on the class's default arrangement and reports the smallest and
// the largest resident set seen over the sampling period.
#include "app/AppInitializer.h"
#include "core/managers/dm/SerialPort.h"
#include "core/services/HX/SHXDataScan.h"
#include "core/services/TQ/STQDataScan.h"
#include "core/services/kmo/SKMODataScan.h"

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
// The sweeping child: the emulated instrument's type code.
const char* const TYPE_ENV = "TQS_BENCH_STARTUP_TYPE";
const QString MODE_APP = QStringLiteral("app");
const QString MODE_BARE = QStringLiteral("bare");
const QString MODE_SWEEP = QStringLiteral("sweep");
constexpr int CHILD_TIMEOUT_MS = 120000;
// The sweeping child: sweeps left to settle before sampling, then how long (10 s unless
// TQS_BENCH_SAMPLING_S says otherwise, passed on to the child) and how often it samples.
constexpr int SETTLING_SWEEPS = 5;
constexpr int SAMPLE_EVERY_MS = 250;

int samplingMs()
{
    const int seconds = qEnvironmentVariableIntValue("TQS_BENCH_SAMPLING_S");
    return (seconds > 0 ? seconds : 10) * 1000;
}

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

void connectSweepingInstrument();

void reportFlush()
{
    g_reported = true;
    if (qEnvironmentVariable(MODE_ENV) == MODE_SWEEP) {
        QTimer::singleShot(0, qApp, &connectSweepingInstrument);
        return;
    }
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

void writeSweepReport(qint64 peak_kib, qint64 low_kib, int sweeps)
{
    QFile report(qEnvironmentVariable(REPORT_ENV));
    if (report.open(QIODevice::WriteOnly | QIODevice::Truncate))
        report.write(QByteArray::number(peak_kib) + ' ' + QByteArray::number(sweeps) + ' ' +
                     QByteArray::number(low_kib) + '\n');
}

// The data scan of the class the type code stands for: 8 a reflectometer, 104 a spectrum analyzer,
// anything else a two-port.
ZData::Abstract::ASDataScan& dataScanOf(int type)
{
    if (type == 8)
        return ZData::TQ::STQDataScan::instance();
    if (type == 104)
        return ZData::KMO::SKMODataScan::instance();
    return ZData::HX::SHXDataScan::instance();
}

// Starts the emulator program, opens its pseudo-terminal as the connector would and samples the resident
// set once the sweep has settled; quits when done, or at once when the instrument never sweeps.
void connectSweepingInstrument()
{
    const int type = qEnvironmentVariableIntValue(TYPE_ENV);
    auto* emulator = new QProcess(qApp);
    emulator->setProgram(QStringLiteral(TQS_BENCH_EMULATOR));
    emulator->setArguments({QStringLiteral("--pty"), QStringLiteral("--type"), QString::number(type)});
    emulator->setStandardErrorFile(QProcess::nullDevice());
    auto sweeps = std::make_shared<int>(0);
    auto peak_kib = std::make_shared<qint64>(0);
    auto low_kib = std::make_shared<qint64>(0);
    auto* sampler = new QTimer(qApp);
    const auto finish = [emulator, sweeps, peak_kib, low_kib] {
        writeSweepReport(*peak_kib, *low_kib, *sweeps);
        ZData::DM::SerialPort::instance().close(true);
        emulator->kill();
        emulator->waitForFinished();
        QCoreApplication::quit();
    };
    QObject::connect(sampler, &QTimer::timeout, qApp, [peak_kib, low_kib] {
        const qint64 now = residentKiB();
        *peak_kib = std::max(*peak_kib, now);
        *low_kib = *low_kib > 0 ? std::min(*low_kib, now) : now;
    });
    QObject::connect(&dataScanOf(type), &ZData::Abstract::ASDataScan::signalProcessedLastSlice, qApp,
                     [sweeps, sampler, finish] {
                         if (++*sweeps != SETTLING_SWEEPS)
                             return;
                         sampler->start(SAMPLE_EVERY_MS);
                         QTimer::singleShot(samplingMs(), qApp, finish);
                     });
    // Every line after the first names a request; read and dropped so the pipe never fills.
    QObject::connect(emulator, &QProcess::readyReadStandardOutput, qApp, [emulator] {
        while (emulator->canReadLine()) {
            const QByteArray line = emulator->readLine().trimmed();
            if (!line.startsWith("pty: "))
                continue;
            ZData::DM::SerialPort::instance().config().port_name = QString::fromLocal8Bit(line.mid(5));
            ZData::DM::SerialPort::instance().open(true);
        }
    });
    // Never sweeping within the child's time: the report says so with no sweeps counted.
    QTimer::singleShot(CHILD_TIMEOUT_MS / 2, qApp, [sweeps, finish] {
        if (*sweeps < SETTLING_SWEEPS)
            finish();
    });
    emulator->start();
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

// A child of this program on a fresh data folder under home, running mode; it reports to home/report.
void prepareChild(QProcess& child, const QTemporaryDir& home, const QString& mode, int type = 100)
{
    const QString tmp = home.filePath(QStringLiteral("tmp"));
    QDir().mkpath(tmp);
    QDir().mkpath(home.filePath(QStringLiteral("data")));
    QDir().mkpath(home.filePath(QStringLiteral("config")));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("TMPDIR"), tmp);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), tmp);
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QString::fromLatin1(REPORT_ENV), home.filePath(QStringLiteral("report")));
    env.insert(QString::fromLatin1(MODE_ENV), mode);
    env.insert(QString::fromLatin1(TYPE_ENV), QString::number(type));

    child.setProgram(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath());
    child.setProcessEnvironment(env);
    child.setStandardOutputFile(QProcess::nullDevice());
    child.setStandardErrorFile(QProcess::nullDevice());
}

// Starts the child on a fresh data folder; false when it reported nothing.
bool runChild(const QString& mode, ChildReport& report, QString& error)
{
    QTemporaryDir home;
    if (!home.isValid()) {
        error = QStringLiteral("no temporary folder");
        return false;
    }
    const QString report_path = home.filePath(QStringLiteral("report"));
    QProcess child;
    prepareChild(child, home, mode);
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

// The sweeping child with an instrument of the type: the largest and the smallest resident set while
// sweeping, and the sweeps it saw.
bool runSweepingChild(int type, double& rss_mib, double& low_mib, int& sweeps, QString& error)
{
    QTemporaryDir home;
    if (!home.isValid()) {
        error = QStringLiteral("no temporary folder");
        return false;
    }
    QProcess child;
    prepareChild(child, home, MODE_SWEEP, type);
    child.start();
    if (!child.waitForFinished(CHILD_TIMEOUT_MS + samplingMs())) {
        child.kill();
        child.waitForFinished();
        error = QStringLiteral("sweep: the child did not finish");
        return false;
    }
    QFile file(home.filePath(QStringLiteral("report")));
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("sweep: no report");
        return false;
    }
    const QList<QByteArray> fields = file.readAll().trimmed().split(' ');
    rss_mib = double(fields.value(0).toLongLong()) / 1024.0;
    sweeps = fields.value(1).toInt();
    low_mib = double(fields.value(2).toLongLong()) / 1024.0;
    if (sweeps < SETTLING_SWEEPS || rss_mib <= 0) {
        error = QStringLiteral("sweep: the instrument did not sweep");
        return false;
    }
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

// Resident memory of the application with an instrument of the type (the argument) connected and sweeping;
// the median over the iterations of each child's peak, and the largest swing within one child.
void BM_ResidentWhileSweeping(benchmark::State& state)
{
    QString error;
    std::vector<double> peaks;
    double swing = 0;
    int sweeps = 0;
    for (auto _ : state) {
        double rss_mib = 0;
        double low_mib = 0;
        if (!runSweepingChild(int(state.range(0)), rss_mib, low_mib, sweeps, error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        peaks.push_back(rss_mib);
        swing = std::max(swing, rss_mib - low_mib);
    }
    state.counters["rss_MiB"] = median(peaks);
    state.counters["rss_max_MiB"] = *std::max_element(peaks.begin(), peaks.end());
    state.counters["swing_MiB"] = swing;
    state.counters["sweeps"] = sweeps;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(REPORT_ENV)) {
        const QString mode = qEnvironmentVariable(MODE_ENV);
        if (mode == MODE_BARE) {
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
    // One child per class by default, so the run under the test build stays short; TQS_BENCH_ROUNDS sets
    // the children per class for a measurement (3 on the release build).
    const int rounds = qEnvironmentVariableIntValue("TQS_BENCH_ROUNDS");
    // Two-port, reflectometer, spectrum analyzer.
    for (const int type : {100, 8, 104})
        benchmark::RegisterBenchmark("BM_ResidentWhileSweeping", BM_ResidentWhileSweeping)
            ->Arg(type)
            ->Iterations(rounds > 0 ? rounds : 1)
            ->Unit(benchmark::kSecond);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
