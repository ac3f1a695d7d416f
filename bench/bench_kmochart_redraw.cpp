// Redraw of the spectrum chart cluster: four loaded and shown 640x480 spectrum views each convert their
// range's 1000-point sweep, replace their scan series, and all four are rendered into one image. The
// sweeps come from the instrument emulator once, before the timing.
//
// The live window: one spectrum view alone in a 1920x1080 window with the waterfall on draws its range's
// sweep as it does for each processed sweep (series and a waterfall step), and the event loop then paints
// what changed into the window's backing store and flushes it, as on screen. The counters split the time
// into the update of the view and the paint.
//
// The live sweep, with the four views at 640x480 or the first alone at 1920x1080 with the waterfall on,
// while the emulator sweeps the four ranges: the GUI thread's CPU time between two ticks of a 10 ms timer,
// its share of one core (the emulator runs in a thread of its own) and the sweeps per second; and the time
// from the last byte of a scan reply read off the pseudo-terminal to the next request leaving it.
#include "charts/KMO/ZKMOChartView.h"

#include "BenchChartCluster.h"
#include "BenchGaps.h"
#include "SerialWriteProbe.h"
#include "TickCpu.h"

#include "support/AnalyzerSession.h"
#include "support/EmuAnalyzerDialect.h"
#include "support/PresetViews.h"
#include "support/TwoPortApp.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QtCharts/QLineSeries>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

using ZChart::KMO::ZKMOChartView;

constexpr int POINTS = 1000;
constexpr int WIDTH = 640;
constexpr int HEIGHT = 480;
constexpr int LIVE_WIDTH = 1920;
constexpr int LIVE_HEIGHT = 1080;

QElapsedTimer g_clock;
// When the port last took bytes from the line: its first receiver of readyRead.
qint64 g_last_read_ns = -1;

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
    // The probe of the pseudo-terminal runs before the port's own reader, which connects in initApp.
    QObject::connect(&ZData::DM::SerialPort::instance().port(), &QSerialPort::readyRead,
                     [] { g_last_read_ns = g_clock.nsecsElapsed(); });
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

// The four views at 640x480, or the first alone at 1920x1080 with the waterfall on at the speed.
enum Layout { FOUR_VIEWS = 0, ONE_LARGE = 1 };

void arrange(Layout layout, quint8 waterfall_speed = 0)
{
    ZKMOChartView& first = cluster->views->at(0);
    if (layout == FOUR_VIEWS) {
        first.setWaterfallEnabled(0);
        for (int corner = 0; corner < 4; ++corner) {
            cluster->views->at(corner).resize(WIDTH, HEIGHT);
            cluster->views->at(corner).show();
        }
    } else {
        for (int corner = 1; corner < 4; ++corner)
            cluster->views->at(corner).hide();
        first.resize(LIVE_WIDTH, LIVE_HEIGHT);
        first.show();
        first.setWaterfallSpeed(waterfall_speed);
        first.setWaterfallEnabled(1);
    }
    TqsBench::runEventsUntil([] { return false; }, 50);
}

void BM_KMOChartRedraw(benchmark::State& state)
{
    arrange(FOUR_VIEWS);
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

void BM_KMOLiveSweeps(benchmark::State& state)
{
    arrange(Layout(state.range(0)));
    ZData::KMO::SKMODataScan& scan = TqsTest::AnalyzerSession::kmoScan();
    int passes = 0;
    const auto on_pass = QObject::connect(&scan, &ZData::KMO::SKMODataScan::signalProcessedLastRangeSlice,
                                          [&passes] { ++passes; });
    scan.setUserScanPause(false);
    QElapsedTimer wall;
    wall.start();
    const qint64 cpu_start = TqsBench::threadCpuNs();
    TqsBench::TickCpu ticks;
    for (auto _ : state) {
        const int target = passes + 4;
        if (!TqsBench::runEventsUntil([&] { return passes >= target; }, TqsTest::TwoPortApp::WAIT_MS)) {
            state.SkipWithError("sweep stalled");
            break;
        }
    }
    ticks.setCounters(state);
    const double seconds = double(wall.nsecsElapsed()) * 1e-9;
    state.counters["sweeps_per_s"] = double(passes) / 4.0 / seconds;
    const double cpu_ms = double(TqsBench::threadCpuNs() - cpu_start) * 1e-6;
    state.counters["gui_core_share"] = cpu_ms * 1e-3 / seconds;
    state.counters["gui_cpu_ms_per_sweep"] = cpu_ms / std::max(1.0, double(passes) / 4.0);
    QObject::disconnect(on_pass);
    if (!TqsTest::AnalyzerSession::pauseAndIdle())
        state.SkipWithError("the scan did not pause");
}

BENCHMARK(BM_KMOLiveSweeps)->Arg(FOUR_VIEWS)->Arg(ONE_LARGE)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_KMOReplyToNextRequest(benchmark::State& state)
{
    arrange(Layout(state.range(0)));
    TqsTest::AnalyzerSession::kmoScan().setUserScanPause(false);
    TqsBench::measureReplyGaps(state, g_clock, g_last_read_ns, TqsBench::watchSerialPort,
                               [](const std::function<bool()>& condition) {
                                   return TqsBench::runEventsUntil(condition, TqsTest::TwoPortApp::WAIT_MS);
                               });
    if (!TqsTest::AnalyzerSession::pauseAndIdle())
        state.SkipWithError("the scan did not pause");
}

BENCHMARK(BM_KMOReplyToNextRequest)
    ->Arg(FOUR_VIEWS)
    ->Arg(ONE_LARGE)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Counts the paint events of a widget.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Waterfall speed 0 (one row per step) and 2 (25 rows), with the chart as the view builds it; the second
// argument turns on the drop shadow some chart themes bring, for comparison.
void BM_KMOLiveWindowRedraw(benchmark::State& state)
{
    arrange(ONE_LARGE, quint8(state.range(0)));
    ZKMOChartView& view = cluster->views->at(0);
    const bool built_shadow = view.chart()->isDropShadowEnabled();
    state.counters["built_shadow"] = built_shadow ? 1 : 0;
    if (state.range(1) != 0)
        view.chart()->setDropShadowEnabled(true);
    PaintCounter counter;
    view.viewport()->installEventFilter(&counter);
    const auto paintPending = [&counter] {
        const int before = counter.paints;
        QElapsedTimer waited;
        waited.start();
        while (counter.paints == before && waited.elapsed() < 1000)
            QCoreApplication::processEvents();
        return counter.paints > before;
    };
    paintPending();
    qint64 update_ns = 0;
    qint64 paint_ns = 0;
    QElapsedTimer clock;
    for (auto _ : state) {
        clock.start();
        view.reprocessScanRangeData();
        update_ns += clock.nsecsElapsed();
        clock.start();
        if (!paintPending()) {
            state.SkipWithError("the window was not painted");
            break;
        }
        paint_ns += clock.nsecsElapsed();
    }
    view.viewport()->removeEventFilter(&counter);
    view.setWaterfallEnabled(0);
    view.chart()->setDropShadowEnabled(built_shadow);
    const double iterations = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["update_ms"] = double(update_ns) / 1e6 / iterations;
    state.counters["paint_ms"] = double(paint_ns) / 1e6 / iterations;
    state.SetItemsProcessed(state.iterations() * POINTS);
}

BENCHMARK(BM_KMOLiveWindowRedraw)->Args({0, 0})->Args({2, 0})->Args({0, 1})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    g_clock.start();
    // As in the running application, the log lines of every exchange go nowhere.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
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
