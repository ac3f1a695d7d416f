// Conversion of one 1000-point two-port sweep into the chart points of each chart type, as a chart view
// does it on every processed slice (DTF includes the copy of the input that it transforms in place).
#include "charts/HX/EHXChartType.h"
#include "charts/HX/HXChartScanDataProcessor.h"
#include "charts/HX/ZHXChartConfig.h"
#include "charts/HX/ZHXChartView.h"

#include "support/TwoPortServices.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cmath>
#include <complex>
#include <memory>

namespace {

using ZChart::HX::EHXChartType;

constexpr int POINTS = 1000;

ZChart::HX::ZHXChartView* chartView()
{
    static std::unique_ptr<ZChart::HX::ZHXChartView> view = [] {
        TqsTest::twoPortDataScan();
        TqsTest::setScanRange(1e9, 3e9, POINTS);
        auto built = std::make_unique<ZChart::HX::ZHXChartView>();
        built->load();
        built->getConfig()->getDTFConfig()->resetToFullRange();
        return built;
    }();
    return view.get();
}

// A reflection that circles the chart several times with a falling magnitude, like a cable.
QVector<ZData::TScanPoint> sweep()
{
    QVector<ZData::TScanPoint> points(POINTS);
    for (int k = 0; k < POINTS; ++k) {
        const double phase = -0.3 * k;
        const double magnitude = 0.9 - 0.5 * k / POINTS;
        points[k].frequency = 1000000000ULL + quint64(k) * 2000000ULL;
        points[k].value =
            std::complex<float>(float(magnitude * std::cos(phase)), float(magnitude * std::sin(phase)));
    }
    return points;
}

void BM_ChartConversion(benchmark::State& state)
{
    const auto type = quint16(state.range(0));
    static const char* const names[] = {"SMITH",   "POLAR",  "PHASE", "LIN_MAG",      "LOG_MAG",
                                        "SWR",     "DTF",    "LOSS",  "UNWRAP_PHASE", "GROUP_DELAY",
                                        "IMP_ABS", "IMP_RE", "IMP_IM"};
    state.SetLabel(names[type]);
    const ZChart::HX::HXChartScanDataProcessor& processor = *chartView()->getScanDataProcessor();
    const QVector<ZData::TScanPoint> input = sweep();
    QVector<QPointF> output(POINTS);
    for (auto _ : state) {
        QVector<ZData::TScanPoint> copy = input;
        copy.detach();
        output.resize(POINTS);
        processor.process(copy, output, type);
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * POINTS);
}

BENCHMARK(BM_ChartConversion)->DenseRange(0, int(EHXChartType::END) - 1);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
