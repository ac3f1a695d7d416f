// Memory left behind by Disconnect/Connect on the whole window, styled as the application styles it:
// - preset switches DEFAULT <-> two-port alone, as each cycle makes them;
// - whole cycles against the in-process instrument emulator on a pseudo-terminal, for the two-port, the
//   reflectometer and the spectrum class: the port opens, the start-up runs and loads the class's preset
//   (the spectrum analyzer sweeps one pass), the port closes and the default preset comes back.
// A few rounds first build what lives as long as the window; the counters then give the growth of the heap
// in use (malloc's own count) and of the resident set per round. A sound build keeps both near zero.
#include "core/common/modules/UI.h"

#include "support/DeviceLinkInit.h"
#include "support/RecordingBoxPresenter.h"
#include "support/TwoPortSession.h"
#include "support/UIHarness.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <malloc.h>
#include <memory>
#include <tuple>
#include <unistd.h>

namespace {

using ZData::EDeviceClasses;

constexpr int WARM_UP_ROUNDS = 3;

QTemporaryDir* g_data = nullptr;

double heapInUse()
{
    return double(mallinfo2().uordblks);
}

double residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0.0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) : 0.0;
}

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Runs the round a few times unmeasured, then once per iteration, and reports the growth per round.
void measureRounds(benchmark::State& state, const std::function<bool()>& round)
{
    for (int i = 0; i < WARM_UP_ROUNDS; ++i)
        if (!round()) {
            state.SkipWithError("a warm-up round failed");
            return;
        }
    settle();
    const double heap_before = heapInUse();
    const double rss_before = residentBytes();
    for (auto _ : state) {
        if (!round()) {
            state.SkipWithError("a round failed");
            return;
        }
    }
    settle();
    const double rounds = double(state.iterations());
    state.counters["heap_per_round"] = (heapInUse() - heap_before) / rounds;
    state.counters["rss_per_round"] = (residentBytes() - rss_before) / rounds;
    state.counters["heap_end"] = heapInUse();
    state.counters["rss_end"] = residentBytes();
}

bool presetSwitch()
{
    ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_HX);
    settle();
    ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
    settle();
    return true;
}

// The session helpers of one class.
struct ClassSession {
    std::function<std::unique_ptr<TqsTest::InstrumentEmulator>()> connect;
    std::function<bool(std::unique_ptr<TqsTest::InstrumentEmulator>&, const QString&)> disconnect;
};

ClassSession sessionOf(EDeviceClasses device_class)
{
    namespace Session = TqsTest::TwoPortSession;
    switch (device_class) {
    case EDeviceClasses::VNA_TQ:
        return {[] { return Session::connectReflectometer(); }, Session::disconnectReflectometer};
    case EDeviceClasses::KMO:
        return {[] { return Session::connectAnalyzer(); }, Session::disconnectAnalyzer};
    default:
        return {[] { return Session::connect(); }, Session::disconnect};
    }
}

bool connectCycle(const ClassSession& session)
{
    std::unique_ptr<TqsTest::InstrumentEmulator> emulator = session.connect();
    if (!emulator)
        return false;
    settle();
    const bool closed = session.disconnect(emulator, g_data->path());
    settle();
    return closed;
}

void presetSwitches(benchmark::State& state)
{
    measureRounds(state, presetSwitch);
}

void connectCycles(benchmark::State& state, EDeviceClasses device_class)
{
    const ClassSession session = sessionOf(device_class);
    measureRounds(state, [&session] { return connectCycle(session); });
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir data;
    if (!data.isValid())
        return 1;
    g_data = &data;
    // As the application starts: its style and style sheet over every widget.
    QApplication::setStyle(QStringLiteral("Fusion"));
    ZCore::UtilityModules::UI::loadStyleSheet(QStringLiteral(":/styles/default.qss"));
    RecordingBoxPresenter::install();
    std::unique_ptr<MainWindow> window = UIHarness::buildShownWithClassPages(data.path());
    if (!window || !TqsTest::initDeviceLink(TqsTest::LinkPart::Serial | TqsTest::LinkPart::Device)) {
        std::fprintf(stderr, "bench_reconnect: the window or the device link did not come up\n");
        return 1;
    }
    // Few rounds by default, so the run under the test build stays short; TQS_BENCH_ROUNDS sets the rounds
    // of both for a measurement (50 on the release build), or to compare two runs under a heap profiler.
    const int rounds = qEnvironmentVariableIntValue("TQS_BENCH_ROUNDS");
    benchmark::RegisterBenchmark("presetSwitches", presetSwitches)
        ->Iterations(rounds > 0 ? rounds : 20)
        ->Unit(benchmark::kMillisecond);
    const std::pair<const char*, EDeviceClasses> classes[] = {
        {"connectCycles/twoPort", EDeviceClasses::VNA_HX},
        {"connectCycles/reflectometer", EDeviceClasses::VNA_TQ},
        {"connectCycles/spectrum", EDeviceClasses::KMO}};
    for (const auto& [name, device_class] : classes)
        benchmark::RegisterBenchmark(name, connectCycles, device_class)
            ->Iterations(rounds > 0 ? rounds : 10)
            ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // TQS_BENCH_KEEP_HEAP ends without tearing the window down, so that a heap profiler reports what the
    // rounds left as not freed: compare its leak report of a short and a long run.
    if (qEnvironmentVariableIsSet("TQS_BENCH_KEEP_HEAP"))
        std::_Exit(0);
    window.reset();
    return 0;
}
