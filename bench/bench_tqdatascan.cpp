// The reflectometer data scan against the in-process instrument emulator on a pseudo-terminal, started as
// the application starts it: the start-up reads the instrument's factory calibration, which corrects every
// sweep, and the class's four chart views (640x480, shown) draw every sweep. Whole sweeps of 1000 points per
// second with the GUI thread's share of one core (the emulator runs in a thread of its own) and its CPU
// time between two ticks of a 10 ms timer, and the time the application takes from the last byte of a scan
// reply to the next request.
#include "BenchSerialScan.h"
#include "TickCpu.h"
#include "charts/TQ/ZTQChartView.h"
#include "core/services/TQ/STQDataScan.h"
#include "core/services/TQ/ds/TQRangeSliced.h"

#include "support/PresetViews.h"
#include "support/TwoPortSession.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtCharts/QLineSeries>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

using ZData::TQ::STQDataScan;

constexpr int POINTS = 1000;
constexpr int WAIT_MS = 20000;
constexpr int WIDTH = 640;
constexpr int HEIGHT = 480;

bool runUntil(const std::function<bool()>& condition)
{
    return TqsBench::runEventsUntil(condition, WAIT_MS);
}

// A reflectometer through its start-up, sweeping 1000 points into its four views.
struct Session {
    QTemporaryDir data;
    std::unique_ptr<PresetViews<ZChart::TQ::ZTQChartView>> views;
    std::unique_ptr<TqsTest::InstrumentEmulator> emulator;
    int sweeps = 0;

    bool start()
    {
        TqsBench::followSerialReads();
        if (!data.isValid() || !TqsTest::TwoPortSession::initManagers(data.path()))
            return false;
        views = std::make_unique<PresetViews<ZChart::TQ::ZTQChartView>>(ZData::EDeviceClasses::VNA_TQ);
        for (int corner = 0; corner < 4; ++corner) {
            views->at(corner).resize(WIDTH, HEIGHT);
            views->at(corner).show();
        }
        emulator = TqsTest::TwoPortSession::connectReflectometer();
        if (!emulator)
            return false;
        STQDataScan& scan = STQDataScan::instance();
        QObject::connect(&scan, &STQDataScan::signalProcessedLastSlice, [this] { ++sweeps; });
        scan.getRangeSliced()->setPoints(POINTS, true);
        scan.setUserScanPause(false);
        return runUntil([this] { return sweeps >= 2; });
    }

    void stop()
    {
        if (emulator)
            TqsTest::TwoPortSession::disconnectReflectometer(emulator, data.path());
    }
};

Session* g_session = nullptr;

void correctedSweeps(benchmark::State& state)
{
    QElapsedTimer wall;
    wall.start();
    const int first = g_session->sweeps;
    const qint64 cpu_start = TqsBench::threadCpuNs();
    TqsBench::TickCpu ticks;
    for (auto _ : state) {
        const int target = g_session->sweeps + 1;
        if (!runUntil([target] { return g_session->sweeps >= target; })) {
            state.SkipWithError("sweep stalled");
            return;
        }
    }
    ticks.setCounters(state);
    const double seconds = double(wall.nsecsElapsed()) * 1e-9;
    state.counters["sweeps_per_s"] = double(g_session->sweeps - first) / seconds;
    // What a sweep held and what the first view drew of it.
    state.counters["points"] = double(STQDataScan::instance().getProcessedDataSize());
    state.counters["series_points"] = double(g_session->views->at(0).getMainSeries()->count());
    const double cpu_ms = double(TqsBench::threadCpuNs() - cpu_start) * 1e-6;
    state.counters["gui_core_share"] = cpu_ms * 1e-3 / seconds;
    state.counters["gui_cpu_ms_per_sweep"] = cpu_ms / std::max(1, g_session->sweeps - first);
    state.SetItemsProcessed(state.iterations() * POINTS);
}

void replyToNextRequest(benchmark::State& state)
{
    TqsBench::measureReplyToNextRequest(state, runUntil);
}

} // namespace

BENCHMARK(correctedSweeps)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(replyToNextRequest)->UseManualTime()->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return TqsBench::runSerialScanMain<QApplication>(argc, argv, [] {
        Session session;
        if (!session.start()) {
            std::fprintf(stderr, "bench_tqdatascan: the emulated reflectometer did not sweep\n");
            return 1;
        }
        g_session = &session;
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        session.stop();
        return 0;
    });
}
