// Live two-port sweeps of 1000 points on both channels with two chart views shown, against the in-process
// instrument emulator (no link delay) on a pseudo-terminal and over its HTTP bridge on loopback:
// - sweeps per second, and the GUI thread's share of one core (the emulator runs in a thread of its own),
//   also as its CPU time between two ticks of a 10 ms timer;
// - the time from the last byte of a scan reply read off the link to the next request written to it;
// - the longest stall of the event loop while the bridge stops answering in the middle of a sweep, with the
//   production time-outs, until the link is given up: a bridge that accepts and never answers, and a bridge
//   whose port takes no connection any more (its host gone).
#include "BenchGaps.h"
#include "SerialWriteProbe.h"
#include "TickCpu.h"
#include "charts/HX/EHXChartType.h"
#include "charts/HX/ZHXChartView.h"
#include "core/managers/dm/transport/TCPTransport.h"

#include "support/EmuFault.h"
#include "support/EventLoopWatch.h"
#include "support/HXViewFixtures.h"
#include "support/SilentPort.h"
#include "support/TwoPortApp.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace TqsTest::TwoPortApp;
using ZChart::HX::EHXChartType;
using ZData::DM::TcpLink;
using ZData::HX::EHXScanChannels;
using ZData::Transport::RawHttpWireTransport;
using ZData::Transport::TCPTransport;

constexpr int POINTS = 1000;
constexpr int SWEEP_WAIT_MS = 20000;
// The production reply time-out of a scan request plus room for the close.
constexpr int LOSS_WAIT_MS = 40000;

enum class Link { Pty, Bridge };

QElapsedTimer g_clock;
// When the link last handed bytes to the application: its first receiver of readyRead.
qint64 g_last_read_ns = -1;

using TqsBench::threadCpuNs;

bool runUntil(const std::function<bool()>& condition, int timeout_ms)
{
    return TqsBench::runEventsUntil(condition, timeout_ms);
}

RawHttpWireTransport* bridgeTransport()
{
    return TcpLink::instance().findChild<RawHttpWireTransport*>();
}

QTcpSocket* bridgeSocket()
{
    auto* transport = bridgeTransport();
    return transport ? transport->findChild<QTcpSocket*>() : nullptr;
}

// The probe goes in front of the transport's reader on the bridge's socket, which exists once the link has
// been configured for the raw wire by its first opening.
bool probeBridgeSocket()
{
    static QPointer<QTcpSocket> probed;
    auto* transport = bridgeTransport();
    QTcpSocket* socket = bridgeSocket();
    if (!transport || !socket)
        return false;
    if (probed == socket)
        return true;
    using ZData::Transport::Abstract::ASocketTransport;
    QObject::disconnect(socket, &QTcpSocket::readyRead, transport, &ASocketTransport::slotSocketReadyRead);
    QObject::connect(socket, &QTcpSocket::readyRead, [] { g_last_read_ns = g_clock.nsecsElapsed(); });
    QObject::connect(socket, &QTcpSocket::readyRead, transport, &ASocketTransport::slotSocketReadyRead);
    probed = socket;
    return true;
}

// The application connected to a fresh emulator over one link, sweeping both channels into two views.
class Live {
public:
    bool setUp()
    {
        // The probe of the pseudo-terminal runs before the port's own reader, which connects in initApp.
        QObject::connect(&ZData::DM::SerialPort::instance().port(), &QSerialPort::readyRead,
                         [] { g_last_read_ns = g_clock.nsecsElapsed(); });
        if (!data.isValid() || !initApp(data.path()))
            return false;
        QObject::connect(&scan(), &ZData::Abstract::ASDataScan::signalProcessedLastSlice, [this] {
            if (scan().getActiveScanChannel() == EHXScanChannels::BOTH)
                ++sweeps;
        });
        return true;
    }

    bool connectOver(Link wanted)
    {
        if (emulator && link == wanted &&
            (wanted == Link::Pty ? ZData::DM::SerialPort::instance().port().isOpen()
                                 : TcpLink::instance().isOpen()))
            return sweeping();
        close();
        runUntil([] { return false; }, 50);
        emulator = std::make_unique<TqsTest::InstrumentEmulator>(100);
        emulator->lock()->dut().attachLoad(TqsTest::HXViews::delayLineGamma, TqsTest::HXViews::delayLineS21);
        bool started = false;
        const auto on_started = QObject::connect(
            &ZData::MDevice::instance(), &ZData::MDevice::signalStartupFinished, [&] { started = true; });
        const bool opened =
            open(*emulator, wanted == Link::Bridge) && (wanted != Link::Bridge || probeBridgeSocket());
        const bool up = opened && runUntil([&] { return started; }, SWEEP_WAIT_MS);
        QObject::disconnect(on_started);
        if (!up)
            return false;
        link = wanted;
        if (views.empty()) {
            if (!makeViews())
                return false;
        } else {
            // The calibration read at the first start-up still holds for the same emulated instrument; a
            // closed link has marked it failed.
            calibration().setCalibrationState(ZData::HX::CAL::ECalibrationState::Success);
            emit calibration().signalFinishedCalibration();
        }
        return sweeping();
    }

    // Sweeping both channels, 1000 points, two passes done.
    bool sweeping()
    {
        if (scan().getRangeSliced() && scan().getRangeSliced()->getPoints() != POINTS)
            scan().getRangeSliced()->setPoints(POINTS, true);
        // A reconnection restores the profile, which may leave one channel active.
        if (scan().getActiveScanChannel() != EHXScanChannels::BOTH)
            scan().setActiveScanChannel(EHXScanChannels::BOTH);
        if (scan().isPaused())
            scan().setScanPause(false, true);
        const int target = sweeps + 2;
        return runUntil([&] { return sweeps >= target; }, SWEEP_WAIT_MS);
    }

    void tearDown()
    {
        views.clear();
        close();
        emulator.reset();
    }

    QTemporaryDir data;
    std::unique_ptr<TqsTest::InstrumentEmulator> emulator;
    std::vector<TqsTest::HXViews::ViewPtr> views;
    Link link = Link::Pty;
    int sweeps = 0;

private:
    bool makeViews()
    {
        for (const quint16 channel : {1, 2}) {
            views.push_back(
                TqsTest::HXViews::makeShownView(qint32(views.size()), channel, EHXChartType::LOG_MAG));
            if (!views.back())
                return false;
        }
        return true;
    }
};

Live* g_live = nullptr;

bool ready(benchmark::State& state, Link link)
{
    if (g_live && g_live->connectOver(link))
        return true;
    state.SkipWithError("the emulated instrument did not sweep");
    return false;
}

void liveSweeps(benchmark::State& state, Link link)
{
    if (!ready(state, link))
        return;
    QElapsedTimer wall;
    wall.start();
    const qint64 cpu_start = threadCpuNs();
    const int first = g_live->sweeps;
    TqsBench::TickCpu ticks;
    int slices = 0;
    const auto on_slice = QObject::connect(&scan(), &ZData::HX::SHXDataScan::signalProcessedScanChannelData,
                                           [&slices] { ++slices; });
    for (auto _ : state) {
        const int target = g_live->sweeps + 1;
        if (!runUntil([&] { return g_live->sweeps >= target; }, SWEEP_WAIT_MS)) {
            QObject::disconnect(on_slice);
            state.SkipWithError("sweep stalled");
            return;
        }
    }
    QObject::disconnect(on_slice);
    const double seconds = double(wall.nsecsElapsed()) * 1e-9;
    state.counters["sweeps_per_s"] = double(g_live->sweeps - first) / seconds;
    state.counters["slices_per_sweep"] = double(slices) / std::max(1, g_live->sweeps - first);
    const double cpu_ms = double(threadCpuNs() - cpu_start) * 1e-6;
    state.counters["gui_core_share"] = cpu_ms * 1e-3 / seconds;
    state.counters["gui_cpu_ms_per_sweep"] = cpu_ms / std::max(1, g_live->sweeps - first);
    ticks.setCounters(state);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

// From the last byte of a scan reply read off the link to the next request written to it: out of the serial
// port, or written to the bridge's socket after the connection's settle delay.
void replyToNextRequest(benchmark::State& state, Link link)
{
    if (!ready(state, link))
        return;
    const TqsBench::WrittenWatch watch = [link](std::function<void()> written) -> std::unique_ptr<QObject> {
        if (link == Link::Pty)
            return std::make_unique<TqsBench::SerialWriteProbe>(ZData::DM::SerialPort::instance().port(),
                                                                std::move(written));
        auto context = std::make_unique<QObject>();
        QObject::connect(bridgeSocket(), &QTcpSocket::bytesWritten, context.get(), std::move(written));
        return context;
    };
    TqsBench::measureReplyGaps(
        state, g_clock, g_last_read_ns, watch,
        [](const std::function<bool()>& condition) { return runUntil(condition, SWEEP_WAIT_MS); });
    if (link == Link::Bridge)
        state.counters["settle_us"] = TCPTransport::CONNECT_SETTLE_MS * 1000.0;
}

enum class Silence { AcceptsNeverAnswers, TakesNoConnection };

// The bridge stops answering mid-sweep; the longest stall of the event loop until the link is given up.
void stallWhileBridgeStops(benchmark::State& state, Silence silence)
{
    for (auto _ : state) {
        if (!ready(state, Link::Bridge))
            return;
        // Mid-sweep: a few slices into the next pass.
        int slices = 0;
        const auto on_slice = QObject::connect(
            &scan(), &ZData::HX::SHXDataScan::signalProcessedScanChannelData, [&] { ++slices; });
        runUntil([&] { return slices >= 3; }, SWEEP_WAIT_MS);
        QObject::disconnect(on_slice);
        // For comparison: the longest stall of the live sweep itself.
        TqsTest::EventLoopWatch live_watch;
        live_watch.start();
        runUntil([] { return false; }, 2000);
        live_watch.stop();
        state.counters["longest_stall_live_ms"] = live_watch.longestGapMs();

        bool closed = false;
        const auto on_closed =
            QObject::connect(&TcpLink::instance(), &TcpLink::signalClosed, [&] { closed = true; });
        TqsTest::EventLoopWatch watch;
        QElapsedTimer clock;
        std::unique_ptr<TqsTest::SilentPort> silent;
        if (silence == Silence::AcceptsNeverAnswers) {
            g_live->emulator->lock()->addFault(TqsTest::EmuFault::noReply().repeat(-1));
        } else {
            const quint16 port = g_live->emulator->httpPort();
            g_live->emulator->setHttpRefusing(true);
            silent = std::make_unique<TqsTest::SilentPort>();
            if (!silent->listen(port)) {
                state.SkipWithError("the bridge's port could not be silenced");
                return;
            }
        }
        // From here on only the application runs on this thread (the silent port waits for its handshake
        // above).
        watch.start();
        clock.start();
        const bool lost = runUntil([&] { return closed; }, LOSS_WAIT_MS);
        watch.stop();
        QObject::disconnect(on_closed);
        if (!lost) {
            state.SkipWithError("the link was not given up");
            return;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) * 1e-9);
        state.counters["longest_stall_ms"] = watch.longestGapMs();
        state.counters["longest_stall_end_s"] = watch.longestGapEndMs() / 1000.0;
        state.counters["given_up_after_s"] = double(clock.elapsed()) / 1000.0;
        silent.reset();
        close();
        g_live->emulator.reset();
    }
}

} // namespace

BENCHMARK_CAPTURE(liveSweeps, Pty, Link::Pty)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(replyToNextRequest, Pty, Link::Pty)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(liveSweeps, Bridge, Link::Bridge)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(replyToNextRequest, Bridge, Link::Bridge)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(stallWhileBridgeStops, AcceptsNeverAnswers, Silence::AcceptsNeverAnswers)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(stallWhileBridgeStops, TakesNoConnection, Silence::TakesNoConnection)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    g_clock.start();
    // As in the running application, the log lines of every exchange go nowhere.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Live live;
    if (!live.setUp()) {
        std::fprintf(stderr, "bench_livesweep: the application did not start\n");
        return 1;
    }
    g_live = &live;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_live = nullptr;
    live.tearDown();
    return 0;
}
