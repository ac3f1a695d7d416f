// Conversion of one 1000-point two-port sweep into the chart points of each chart type, as a chart view
// does it on every processed slice (DTF includes the copy of the input that it transforms in place).
#include "charts/HX/EHXChartType.h"
#include "charts/HX/HXChartScanDataProcessor.h"
#include "charts/HX/ZHXChartConfig.h"
#include "charts/HX/ZHXChartView.h"
#include "core/services/HX/trm/SHXTraces.h"

#include "support/TwoPortServices.h"

#include <QApplication>
#include <QAtomicInt>
#include <QStandardPaths>
#include <benchmark/benchmark.h>
#include <cmath>
#include <complex>
#include <memory>

namespace {

using ZChart::HX::EHXChartType;

constexpr int POINTS = 1000;

// Failed checks the code logged; a figure taken on a view that is missing what it needs is no figure.
QAtomicInt failed_checks;
QtMessageHandler previous_handler = nullptr;

void countFailedChecks(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtWarningMsg && text.contains(QLatin1String("Z_ASSERT")))
        failed_checks.ref();
    if (previous_handler)
        previous_handler(type, context, text);
}

ZChart::HX::ZHXChartView* chartView()
{
    static std::unique_ptr<ZChart::HX::ZHXChartView> view = [] {
        TqsTest::twoPortDataScan();
        TqsTest::setScanRange(1e9, 3e9, POINTS);
        // The traces service makes its store when the two-port preset loads; the view follows it.
        ZData::HX::SHXTraces& traces = ZData::HX::SHXTraces::instance();
        if (!traces.getTracesStore())
            traces.loadResources();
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
    if (failed_checks.loadAcquire() != 0) {
        state.SkipWithError("the chart view logged a failed check");
        return;
    }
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
    // The traces store makes its folders: keep them out of the user's data folder.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    previous_handler = qInstallMessageHandler(countFailedChecks);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return failed_checks.loadAcquire() == 0 ? 0 : 1;
}
