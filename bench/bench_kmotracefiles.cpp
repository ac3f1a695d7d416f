#include "core/services/kmo/trm/KMOTracesFormatter.h"
#include "core/services/kmo/trm/formats/KMOTracesFormatStratS11Text.h"

#include "support/KMOTracesHostStub.h"

#include "BenchTraceFiles.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

using ZData::KMO::EKMORangeNo;
using ZData::KMO::DS::KMOScanPoint;
using namespace ZData::KMO::TrM;

constexpr int POINTS = 1000;

// A 1000-point sweep of 24 MHz to 1 GHz around a -100 dBm floor.
QVector<KMOScanPoint> makeSweep()
{
    QVector<KMOScanPoint> points;
    points.reserve(POINTS);
    for (int i = 0; i < POINTS; ++i)
        points.append({24.0f + float(i) * 0.976f, -100.0f + 3.0f * std::sin(0.1f * float(i))});
    return points;
}

std::unique_ptr<KMOTraceData> makeTrace()
{
    auto trace = std::make_unique<KMOTraceData>(24e6, 1e9, POINTS);
    trace->setBandwidth(10000);
    trace->getData() = makeSweep();
    return trace;
}

// Writing one file into memory per iteration; items are points.
void writeTraceText(benchmark::State& state)
{
    Formats::KMOTracesFormatStratS11Text strat;
    std::unique_ptr<KMOTraceData> trace = makeTrace();
    TqsBench::writeFileLoop(state, strat, *trace, POINTS);
}

// Reading one file from memory per iteration.
void readTraceText(benchmark::State& state)
{
    Formats::KMOTracesFormatStratS11Text strat;
    std::unique_ptr<KMOTraceData> trace = makeTrace();
    TqsBench::readFileLoop(state, strat, TqsBench::writtenBy(strat, *trace), POINTS);
}

// The real save path on disk: a trace of the first range taken from the scan, checked, built in
// memory and written through QSaveFile over the same file each iteration, as a user saving again does.
void saveScanToDisk(benchmark::State& state)
{
    QTemporaryDir dir;
    KMOTracesHostStub host;
    host.range(EKMORangeNo::FIRST).setStart(24e6, false);
    host.range(EKMORangeNo::FIRST).setStop(1e9, false);
    host.range(EKMORangeNo::FIRST).setPoints(POINTS, false);
    host.data[0] = makeSweep();
    KMOTracesFormatter formatter(&host);
    const QString path = dir.filePath(QStringLiteral("trace.s1p"));
    for (auto _ : state) {
        if (!formatter.saveScanToFile(path, EKMORangeNo::FIRST)) {
            state.SkipWithError("the save failed");
            return;
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * POINTS);
}

// Loading that file through the formatter, as the traces service does.
void loadFromDisk(benchmark::State& state)
{
    QTemporaryDir dir;
    KMOTracesHostStub host;
    host.data[0] = makeSweep();
    KMOTracesFormatter formatter(&host);
    std::unique_ptr<KMOTraceData> trace = makeTrace();
    const QString path = dir.filePath(QStringLiteral("trace.s1p"));
    if (!formatter.saveTraceData(trace.get(), path, EKMORangeNo::FIRST)) {
        state.SkipWithError("the save failed");
        return;
    }
    for (auto _ : state) {
        std::unique_ptr<KMOTraceData> loaded = formatter.loadTraceFile(path);
        if (!loaded || loaded->getData().size() != POINTS) {
            state.SkipWithError("the file read back short");
            return;
        }
        benchmark::DoNotOptimize(loaded.get());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * POINTS);
}

} // namespace

BENCHMARK(saveScanToDisk);
BENCHMARK(loadFromDisk);
BENCHMARK(writeTraceText);
BENCHMARK(readTraceText);
int main(int argc, char** argv)
{
    return TqsBench::runWithoutInfoLog(argc, argv);
}
