#pragma once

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

} // namespace TqsBench
