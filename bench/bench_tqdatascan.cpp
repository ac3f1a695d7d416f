// The reflectometer data scan against the in-process instrument emulator on a pseudo-terminal, started as
// the application starts it: the start-up reads the instrument's factory calibration, which corrects every
// sweep. Whole sweeps of 1000 points per second, and the time the application takes from the last byte of
// a scan reply to the next request.
#include "BenchSerialScan.h"
#include "core/services/TQ/STQDataScan.h"
#include "core/services/TQ/ds/TQRangeSliced.h"

#include "support/TwoPortSession.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

using ZData::TQ::STQDataScan;

constexpr int POINTS = 1000;
constexpr int WAIT_MS = 20000;

bool runUntil(const std::function<bool()>& condition)
{
    return TqsBench::runEventsUntil(condition, WAIT_MS);
}

// A reflectometer through its start-up, sweeping 1000 points.
struct Session {
    QTemporaryDir data;
    std::unique_ptr<TqsTest::InstrumentEmulator> emulator;
    int sweeps = 0;

    bool start()
    {
        TqsBench::followSerialReads();
        if (!data.isValid() || !TqsTest::TwoPortSession::initManagers(data.path()))
            return false;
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
    for (auto _ : state) {
        const int target = g_session->sweeps + 1;
        if (!runUntil([target] { return g_session->sweeps >= target; })) {
            state.SkipWithError("sweep stalled");
            return;
        }
    }
    state.counters["sweeps_per_s"] = double(g_session->sweeps - first) / (double(wall.nsecsElapsed()) * 1e-9);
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
    return TqsBench::runSerialScanMain(argc, argv, [] {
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
