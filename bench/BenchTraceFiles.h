#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QtGlobal>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace TqsBench {

// Runs the registered benchmarks with the debug and info lines dropped (each save and load writes
// one; the figures are about the work, not the log); warnings and worse still reach stderr.
inline int runWithoutInfoLog(int argc, char** argv)
{
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtDebugMsg && type != QtInfoMsg)
            fprintf(stderr, "%s\n", qPrintable(text));
    });
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

// The bytes the format strategy writes of the trace.
template <typename TStrat, typename TTrace> QByteArray writtenBy(TStrat& strat, TTrace& trace)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    strat.write(trace, &buffer);
    return bytes;
}

// Writing the trace's file into memory once per iteration; items are its points.
template <typename TStrat, typename TTrace>
void writeFileLoop(benchmark::State& state, TStrat& strat, TTrace& trace, int points)
{
    for (auto _ : state) {
        QByteArray bytes = writtenBy(strat, trace);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * points);
}

// Reading the file from memory once per iteration; items are its points.
template <typename TStrat>
void readFileLoop(benchmark::State& state, TStrat& strat, QByteArray bytes, int points)
{
    for (auto _ : state) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        auto trace = strat.read(&buffer);
        benchmark::DoNotOptimize(trace.get());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * points);
}

} // namespace TqsBench
