/*
 * Benchmarks calibration correction of 1000-point S11 and S21 sweeps in four cases: scan grid
 * equal to the calibration grid or shifted so points fall between calibration points, each with or
 * without a standards kit. Setup fills the calibration data once. Each iteration restores the raw
 * sweep first, because the correction rewrites the points in place.
 */
#include "HXBenchCalibration.h"
#include "core/services/HX/cal/HXCalibCorrection.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace {

using ZData::TCalibGrid;
using ZData::TScanPoint;
using namespace ZData::HX::CAL;
using CF = std::complex<float>;

constexpr int POINTS = 1000;

// A full calibration on 1..3 GHz; the scan runs on the same grid or on a shifted one that needs
// interpolation.
struct Setup {
    HXCalibData data;
    THXCalibStandards kit;
    QVector<quint64> splits{2500000ULL, 140000000ULL, 2000000000ULL, 4400000000ULL};
    QVector<TScanPoint> raw = QVector<TScanPoint>(POINTS);
    QVector<TScanPoint> points;

    Setup()
    {
        TqsBench::fillCalibration(data, kit, 1000000000ULL, 3000000000ULL, POINTS);
        // Raw values keep magnitude 0.5 while the phase grows by 0.02 rad per point.
        for (int i = 0; i < POINTS; ++i)
            raw[i].value = std::polar(0.5f, 0.02f * float(i));
    }

    HXCalibCorrection::TContext context(bool shifted, bool with_kit) const
    {
        const double start = shifted ? 1.0005e9 : 1e9;
        const double stop = shifted ? 2.9995e9 : 3e9;
        // Step is span over POINTS-1: 2e9/999 gives 2002002 Hz unshifted, 1.999e9/999 gives
        // 2001001 Hz shifted; without a kit the standards pointer is null.
        return {TCalibGrid{start, stop, (stop - start) / (POINTS - 1), POINTS}, &data, &splits,
                with_kit ? &kit : nullptr};
    }

    // A fresh copy of the raw sweep.
    void refill()
    {
        points = raw;
        // Forces a deep copy, so the in-place correction cannot reach the shared raw data.
        points.detach();
    }
};

// One 1000-point sweep of each channel per iteration: S11 and S21.
void correctSweep(benchmark::State& state, bool shifted, bool with_kit)
{
    Setup setup;
    const HXCalibCorrection::TContext context = setup.context(shifted, with_kit);
    for (auto _ : state) {
        setup.refill();
        HXCalibCorrection::applyCalibrationS11(context, setup.points, 0, POINTS);
        HXCalibCorrection::applyCalibrationS21(context, setup.points, 0, POINTS);
        benchmark::DoNotOptimize(setup.points.data());
    }
    // Both channels count: 2 × 1000 points per iteration.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 2 * POINTS);
}

void sameGridIdeal(benchmark::State& state)
{
    correctSweep(state, false, false);
}

void interpolatedIdeal(benchmark::State& state)
{
    correctSweep(state, true, false);
}

void sameGridKit(benchmark::State& state)
{
    correctSweep(state, false, true);
}

void interpolatedKit(benchmark::State& state)
{
    correctSweep(state, true, true);
}

} // namespace

BENCHMARK(sameGridIdeal);
BENCHMARK(interpolatedIdeal);
BENCHMARK(sameGridKit);
BENCHMARK(interpolatedKit);
BENCHMARK_MAIN();
