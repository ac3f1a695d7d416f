// Redraw of the spectrum chart cluster: four loaded and shown 640x480 spectrum views each convert their
// range's 1000-point sweep, replace their scan series, and all four are rendered into one image. The
// sweeps come from the instrument emulator once, before the timing.
#include "charts/KMO/ZKMOChartView.h"

#include "BenchChartCluster.h"

#include "support/AnalyzerSession.h"
#include "support/EmuAnalyzerDialect.h"
#include "support/PresetViews.h"
#include "support/TwoPortApp.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QtCharts/QLineSeries>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

using ZChart::KMO::ZKMOChartView;

constexpr int POINTS = 1000;
constexpr int WIDTH = 640;
constexpr int HEIGHT = 480;

struct Cluster {
    QTemporaryDir data;
    std::unique_ptr<TqsTest::InstrumentEmulator> emulator;
    std::unique_ptr<PresetViews<ZKMOChartView>> views;
};

Cluster* cluster = nullptr;

// Emulator up, the four views loaded with the preset, one sweep of every range held by the data scan and
// the scan paused.
bool setUp(Cluster& c)
{
    if (!c.data.isValid() || !TqsTest::TwoPortApp::initApp(c.data.path()))
        return false;
    c.views = std::make_unique<PresetViews<ZKMOChartView>>(ZData::EDeviceClasses::KMO);
    for (int corner = 0; corner < 4; ++corner) {
        c.views->at(corner).resize(WIDTH, HEIGHT);
        c.views->at(corner).show();
    }
    if (!TqsTest::AnalyzerSession::connect(c.emulator, false, [](TqsTest::EmuEngine& engine) {
            engine.spectrum()->setNoiseFloor(-100.0F);
            engine.spectrum()->addTone(433.92e6, -30.0F);
        }))
        return false;
    QSignalSpy passes(&TqsTest::AnalyzerSession::kmoScan(),
                      &ZData::KMO::SKMODataScan::signalProcessedLastRangeSlice);
    if (!QTest::qWaitFor([&passes] { return passes.count() >= 4; }, TqsTest::TwoPortApp::WAIT_MS) ||
        !TqsTest::AnalyzerSession::pauseAndIdle())
        return false;
    for (int corner = 0; corner < 4; ++corner)
        if (c.views->at(corner).getScanSeries()->count() != POINTS)
            return false;
    return true;
}

void BM_KMOChartRedraw(benchmark::State& state)
{
    QImage image(2 * WIDTH, 2 * HEIGHT, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // What each view does for its range's processed data, at once rather than from the event loop.
        for (int corner = 0; corner < 4; ++corner)
            cluster->views->at(corner).reprocessScanRangeData();
        BenchChartCluster::render(image, WIDTH, HEIGHT,
                                  [](int k) -> ZKMOChartView& { return cluster->views->at(k); });
    }
    state.SetItemsProcessed(state.iterations() * 4 * POINTS);
}

BENCHMARK(BM_KMOChartRedraw)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Cluster built;
    if (!setUp(built)) {
        std::fprintf(stderr, "bench_kmochart_redraw: no sweep of the four ranges from the emulator\n");
        return 1;
    }
    cluster = &built;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    TqsTest::TwoPortApp::close();
    ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::DEFAULT);
    built.views.reset();
    return 0;
}
