#include "HXBenchCalibration.h"
#include "core/services/HX/cal/HXCalibCorrection.h"
#include "core/services/HX/ds/EHXScanPP.h"
#include "core/services/HX/ds/HXDataScanAccumulator.h"
#include "core/services/HX/ds/HXDataScanProcessor.h"
#include "core/services/HX/ds/HXRangeSliced.h"
#include "core/services/HX/ds/HXScanReplyCapacity.h"
#include "core/services/HX/ds/IHXCalibrationCorrection.h"
#include "core/services/HX/ds/IHXDataScanState.h"

#include <benchmark/benchmark.h>
#include <random>

using ZData::TScanPoint;
using namespace ZData::HX::DS;
using ZData::HX::CAL::HXCalibCorrection;
using ZData::HX::CAL::HXCalibData;
using ZData::HX::CAL::THXCalibStandards;

namespace {

constexpr quint32 POINTS = 1000;
constexpr quint16 WINDOW = 10;

class ScanState : public IHXDataScanState {
public:
    ScanState()
    {
        ZData::HX::updateScanReplyCapacity(100);
        range.setStart(ZCore::TFrequency(1000, 1000000), false);
        range.setStop(ZCore::TFrequency(3000, 1000000), false);
        range.setPoints(POINTS, true);
        range.setSlicePointsForChannel(ZData::HX::EHXScanChannels::BOTH);
    }
    HXRangeSliced* getRangeSliced() const override { return &range; }
    qint32 getElDelayValue() const override { return 120; }
    quint16 getRefResistValue() const override { return 75; }

    mutable HXRangeSliced range;
};

// The calibration service's correction: a full calibration measured on 801 points of 0.9 to 3.1 GHz with
// a kit, so that every scan point is looked up and interpolated between two calibration points, as when
// the scan range differs from the calibrated one.
class Correction : public IHXCalibrationCorrection {
public:
    explicit Correction(const HXRangeSliced& range)
    {
        TqsBench::fillCalibration(_data, _kit, 900000000ULL, 3100000000ULL, 801);
        _context.grid = ZData::TCalibGrid::fromSlicer(range);
        _context.data = &_data;
        _context.no_interpolation = &_splits;
        _context.standards = &_kit;
    }
    void applyCalibrationS11(QVector<TScanPoint>& points, quint16 start_idx, quint16 length) override
    {
        HXCalibCorrection::applyCalibrationS11(_context, points, start_idx, length);
    }
    void applyCalibrationS21(QVector<TScanPoint>& points, quint16 start_idx, quint16 length) override
    {
        HXCalibCorrection::applyCalibrationS21(_context, points, start_idx, length);
    }

private:
    HXCalibData _data;
    THXCalibStandards _kit;
    QVector<quint64> _splits{2500000ULL, 140000000ULL, 2000000000ULL, 4400000000ULL};
    HXCalibCorrection::TContext _context;
};

// The slices of one sweep as the parser hands them over: S11 and S21 of each reply.
struct Sweep {
    QVector<QVector<TScanPoint>> s11;
    QVector<QVector<TScanPoint>> s21;
    QVector<quint32> starts;
};

Sweep makeSweep(HXRangeSliced& range)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> part(-0.9f, 0.9f);
    Sweep sweep;
    for (quint16 i = 0; i < range.getSlicesCount(); ++i) {
        const QVector<quint64> frequencies = range.nextSlice();
        sweep.starts.append(range.getSliceStartIndex());
        QVector<TScanPoint> s11;
        QVector<TScanPoint> s21;
        for (const quint64 frequency : frequencies) {
            s11.append(TScanPoint{frequency, {part(random), part(random)}});
            s21.append(TScanPoint{frequency, {part(random), part(random)}});
        }
        sweep.s11.append(s11);
        sweep.s21.append(s21);
    }
    return sweep;
}

// One sweep of 1000 points on both channels with averaging over 10 passes and all three
// corrections; as in the data scan, each slice reprocesses the whole channel.
void accumulateAndCorrectSweep(benchmark::State& state)
{
    ScanState scan;
    Correction correction(scan.range);
    const Sweep sweep = makeSweep(scan.range);
    HXDataScanAccumulator acc_s11(&scan);
    HXDataScanAccumulator acc_s21(&scan);
    for (HXDataScanAccumulator* acc : {&acc_s11, &acc_s21}) {
        acc->setEnabled(true);
        acc->setWindowSize(WINDOW);
    }
    const quint16 flags = quint16(ZData::HX::EHXScanPP::CALIBRATION) |
                          quint16(ZData::HX::EHXScanPP::EL_DELAY) | quint16(ZData::HX::EHXScanPP::REF_RESIST);
    HXDataScanProcessor proc_s11(1, THXStepServices{&correction, &scan});
    HXDataScanProcessor proc_s21(2, THXStepServices{&correction, &scan});
    proc_s11.rebuild(flags);
    proc_s21.rebuild(flags);

    auto run_sweep = [&] {
        for (int i = 0; i < sweep.starts.size(); ++i) {
            const quint32 length = quint32(sweep.s11.at(i).size());
            acc_s11.addSlice(sweep.s11.at(i), sweep.starts.at(i), length);
            acc_s21.addSlice(sweep.s21.at(i), sweep.starts.at(i), length);
            proc_s11.process(acc_s11.getResultData());
            proc_s21.process(acc_s21.getResultData());
        }
    };
    // Fill the ring first, so every timed sweep averages the full window.
    for (int pass = 0; pass < WINDOW; ++pass)
        run_sweep();

    for (auto _ : state) {
        run_sweep();
        benchmark::DoNotOptimize(proc_s11.getOutput().constData());
        benchmark::DoNotOptimize(proc_s21.getOutput().constData());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    state.counters["slices"] = double(sweep.starts.size());
}

} // namespace

BENCHMARK(accumulateAndCorrectSweep)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
