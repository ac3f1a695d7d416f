#include "core/services/HX/trm/formats/HXTracesFormatStratS11Text.h"
#include "core/services/HX/trm/formats/HXTracesFormatStratS21Text.h"

#include <QBuffer>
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

QByteArray written(IHXTracesFormatStrat& strat)
{
    std::unique_ptr<HXTraceData> trace = makeTrace();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    strat.write(*trace, &buffer);
    return bytes;
}

// Reading one file of the format per iteration; items are data lines.
void readFile(benchmark::State& state, IHXTracesFormatStrat& strat)
{
    QByteArray bytes = written(strat);
    for (auto _ : state) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        std::unique_ptr<HXTraceData> trace = strat.read(&buffer);
        benchmark::DoNotOptimize(trace.get());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * POINTS);
}

// Writing one file of the format per iteration.
void writeFile(benchmark::State& state, IHXTracesFormatStrat& strat)
{
    std::unique_ptr<HXTraceData> trace = makeTrace();
    for (auto _ : state) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        strat.write(*trace, &buffer);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * POINTS);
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

} // namespace

BENCHMARK(readS1p);
BENCHMARK(readS2p);
BENCHMARK(writeS1p);
BENCHMARK(writeS2p);
BENCHMARK_MAIN();
