// Redraw of the chart cluster after a processed slice: four loaded and shown two-port chart views each
// convert the service's 1000-point sweep of their channel, replace their series, and all four are
// rendered into one image. The sweep comes from the instrument emulator once, before the timing.
#include "charts/HX/EHXChartType.h"
#include "charts/HX/ZHXChartView.h"

#include "BenchChartCluster.h"

#include "support/HXViewFixtures.h"
#include "support/TwoPortApp.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QtCharts/QLineSeries>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace TqsTest::TwoPortApp;
using ZChart::HX::EHXChartType;
using ZData::HX::EHXScanChannels;

constexpr int POINTS = 1000;
constexpr int WIDTH = 640;
constexpr int HEIGHT = 480;

struct Cluster {
    QTemporaryDir data;
    std::unique_ptr<TqsTest::InstrumentEmulator> emulator;
    std::vector<TqsTest::HXViews::ViewPtr> views;
};

Cluster* cluster = nullptr;

// Emulator up, four views on both channels, one full sweep of both channels held by the service and the
// scan stopped with its buffers kept.
bool setUp(Cluster& c)
{
    if (!c.data.isValid() || !initApp(c.data.path()))
        return false;
    c.emulator = std::make_unique<TqsTest::InstrumentEmulator>(100);
    c.emulator->lock()->dut().attachLoad(TqsTest::HXViews::delayLineGamma, TqsTest::HXViews::delayLineS21);
    QSignalSpy calibrated(&calibration(), &ZData::HX::SHXCalibration::signalFinishedCalibration);
    if (!open(*c.emulator, false) || !QTest::qWaitFor([&] { return calibrated.count() == 1; }, WAIT_MS))
        return false;
    if (!pauseScan())
        return false;
    scan().getRangeSliced()->setPoints(POINTS, true);
    const std::pair<quint16, EHXChartType> layout[] = {{1, EHXChartType::LOG_MAG},
                                                       {1, EHXChartType::SMITH},
                                                       {2, EHXChartType::LOG_MAG},
                                                       {2, EHXChartType::PHASE}};
    for (const auto& [channel, type] : layout) {
        c.views.push_back(TqsTest::HXViews::makeShownView(qint32(c.views.size()), channel, type));
        if (!c.views.back())
            return false;
    }
    // Stop at the end of the second pass of both channels; the buffers keep that sweep.
    int passes = 0;
    const QMetaObject::Connection stop =
        QObject::connect(&scan(), &ZData::Abstract::ASDataScan::signalProcessedLastSlice, [&passes] {
            if (scan().getActiveScanChannel() == EHXScanChannels::BOTH && ++passes == 2)
                scan().setScanPause(true, true);
        });
    scan().setScanPause(false, true);
    const bool swept = QTest::qWaitFor([&passes] { return passes >= 2; }, WAIT_MS);
    QObject::disconnect(stop);
    if (!swept || !waitForIdleQueue())
        return false;
    for (const auto& view : c.views)
        if (view->getMainSeries()->count() != POINTS)
            return false;
    return true;
}

void BM_ChartRedraw(benchmark::State& state)
{
    QImage image(2 * WIDTH, 2 * HEIGHT, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // What each view does for a processed slice, at once rather than from the event loop.
        for (const auto& view : cluster->views)
            view->refreshScanSeries();
        BenchChartCluster::render(image, WIDTH, HEIGHT, [](int k) -> ZChart::HX::ZHXChartView& {
            return *cluster->views[size_t(k)];
        });
    }
    state.SetItemsProcessed(state.iterations() * 4 * POINTS);
}

BENCHMARK(BM_ChartRedraw)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Cluster built;
    if (!setUp(built)) {
        std::fprintf(stderr, "bench_chart_redraw: no sweep of both channels from the emulator\n");
        return 1;
    }
    cluster = &built;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    built.views.clear();
    close();
    return 0;
}
