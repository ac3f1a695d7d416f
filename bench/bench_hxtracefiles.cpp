#include "core/services/HX/trm/HXTracesFormatter.h"
#include "core/services/HX/trm/IHXTracesHost.h"
#include "core/services/HX/trm/formats/HXTracesFormatStratS11Text.h"
#include "core/services/HX/trm/formats/HXTracesFormatStratS21Text.h"

#include "BenchTraceFiles.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <complex>

namespace {

using ZData::TScanPoint;
using namespace ZData::HX::TrM;

constexpr int POINTS = 1001;

// A 1001-point two-channel trace of 1 to 3 GHz.
std::unique_ptr<HXTraceData> makeTrace()
{
    auto made = std::make_unique<HXTraceData>(1e9, 3e9, POINTS);
    HXTraceData& trace = *made;
    trace.setChannelCount(2);
    trace.setBandwidth(1000);
    trace.setRefResist(50);
    for (int i = 0; i < POINTS; ++i) {
        const quint64 hz = 1000000000ULL + quint64(i) * 2000000ULL;
        trace.getChannelData(1).append(TScanPoint{hz, std::polar(0.5f, 0.01f * float(i))});
        trace.getChannelData(2).append(TScanPoint{hz, std::polar(0.9f, -0.02f * float(i))});
    }
    return made;
}

// Reading one file of the format per iteration; items are data lines.
void readFile(benchmark::State& state, IHXTracesFormatStrat& strat)
{
    std::unique_ptr<HXTraceData> trace = makeTrace();
    TqsBench::readFileLoop(state, strat, TqsBench::writtenBy(strat, *trace), POINTS);
}

// Writing one file of the format per iteration.
void writeFile(benchmark::State& state, IHXTracesFormatStrat& strat)
{
    std::unique_ptr<HXTraceData> trace = makeTrace();
    TqsBench::writeFileLoop(state, strat, *trace, POINTS);
}

void readS1p(benchmark::State& state)
{
    Formats::HXTracesFormatStratS11Text strat(1);
    readFile(state, strat);
}

void readS2p(benchmark::State& state)
{
    Formats::HXTracesFormatStratS21Text strat;
    readFile(state, strat);
}

void writeS1p(benchmark::State& state)
{
    Formats::HXTracesFormatStratS11Text strat(1);
    writeFile(state, strat);
}

void writeS2p(benchmark::State& state)
{
    Formats::HXTracesFormatStratS21Text strat;
    writeFile(state, strat);
}

// What the formatter reads of the traces service when it saves: the bandwidth and the reference resistance.
class Host : public IHXTracesHost {
public:
    const ZData::DS::ARangeSliced* getScanRange() const override { return nullptr; }
    void copyScanData(ZData::HX::EHXScanChannels, quint32, QVector<TScanPoint>& out) const override
    {
        out.clear();
    }
    ZData::HX::EHXScanChannels getActiveScanChannel() const override
    {
        return ZData::HX::EHXScanChannels::BOTH;
    }
    QVector<float> getBandwidths() const override { return {1000.0f}; }
    int getBandwidthIdx() const override { return 0; }
    float getRefResistance() const override { return 50.0f; }
};

// The real save path on a real disk: the formatter builds the file in memory, writes it through
// QSaveFile beside the target and renames it over the target; the trace is saved over the same file each
// iteration, as a user saving again does.
void saveToDisk(benchmark::State& state, const char* suffix)
{
    QTemporaryDir dir;
    Host host;
    HXTracesFormatter formatter(&host);
    std::unique_ptr<HXTraceData> trace = makeTrace();
    const QString path = dir.filePath(QStringLiteral("trace.") + QLatin1String(suffix));
    for (auto _ : state) {
        if (!formatter.saveTrace(trace.get(), path)) {
            state.SkipWithError("the save failed");
            return;
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * POINTS);
}

// Loading the file the save path wrote, through the formatter as the traces service does.
void loadFromDisk(benchmark::State& state, const char* suffix)
{
    QTemporaryDir dir;
    Host host;
    HXTracesFormatter formatter(&host);
    std::unique_ptr<HXTraceData> trace = makeTrace();
    const QString path = dir.filePath(QStringLiteral("trace.") + QLatin1String(suffix));
    if (!formatter.saveTrace(trace.get(), path)) {
        state.SkipWithError("the save failed");
        return;
    }
    for (auto _ : state) {
        std::unique_ptr<HXTraceData> loaded = formatter.loadTraceFile(path);
        if (!loaded || loaded->getChannelData(1).size() != POINTS) {
            state.SkipWithError("the file read back short");
            return;
        }
        benchmark::DoNotOptimize(loaded.get());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * POINTS);
}

void saveS1pFile(benchmark::State& state)
{
    saveToDisk(state, "s1p");
}

void saveS2pFile(benchmark::State& state)
{
    saveToDisk(state, "s2p");
}

void loadS1pFile(benchmark::State& state)
{
    loadFromDisk(state, "s1p");
}

void loadS2pFile(benchmark::State& state)
{
    loadFromDisk(state, "s2p");
}

} // namespace

BENCHMARK(saveS1pFile);
BENCHMARK(saveS2pFile);
BENCHMARK(loadS1pFile);
BENCHMARK(loadS2pFile);
BENCHMARK(readS1p);
BENCHMARK(readS2p);
BENCHMARK(writeS1p);
BENCHMARK(writeS2p);
int main(int argc, char** argv)
{
    return TqsBench::runWithoutInfoLog(argc, argv);
}
