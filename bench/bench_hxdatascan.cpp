// The two-port data scan against the in-process instrument emulator on a pseudo-terminal, with the
// real serial port, message and device managers and command queue: whole sweeps per second on both
// channels, and the time the application takes from a scan reply to the next request.
#include "BenchSerialScan.h"
#include "core/configurator/AppConfigurator.h"
#include "core/configurator/ServicesRepo.h"
#include "core/managers/MDevice.h"
#include "core/managers/MDeviceMessage.h"
#include "core/managers/MServer.h"
#include "core/managers/dm/CommandQueue.h"
#include "core/managers/dm/EDeviceCommands.h"
#include "core/managers/dm/SerialPort.h"
#include "core/services/HX/SHXDataScan.h"
#include "core/services/HX/cal/SHXCalibration.h"

#include "support/InstrumentEmulator.h"
#include "support/ServerStub.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <vector>

using ZData::HX::EHXScanChannels;
using ZData::HX::SHXCalibration;
using ZData::HX::SHXDataScan;

namespace {

constexpr int WAIT_MS = 5000;

// Runs the event loop until the condition holds; false after the time-out.
bool runUntil(const std::function<bool()>& condition)
{
    return TqsBench::runEventsUntil(condition, WAIT_MS);
}

// A two-port instrument through its start-up, its sweep set to 1 to 3 GHz in 1000 points on both
// channels and running.
class Session {
public:
    Session()
    {
        TqsBench::followSerialReads();
        ServicesRepo::init();
        ZCore::AppConfigurator::instance().init();
        ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::DEFAULT);
        ZData::DM::CommandQueue::instance().init();
        ZData::MDeviceMessage::instance().init();
        ZData::DM::SerialPort::instance().init();
        ZData::MDevice::instance().init();
        ZData::DM::SerialPort::instance().setOpenedDelay(0);
        // The instrument's start-up asks the server for the newest firmware; a local stand-in answers.
        server.setDefaultAnswer(TqsTest::ServerStub::error(5));
        if (server.listen()) {
            ZData::MServer& client = ZData::MServer::instance();
            client.setForceHttp(true);
            client.setServerHost(QStringLiteral("127.0.0.1:%1").arg(server.port()));
            client.init();
        }

        bool started = false;
        QObject::connect(&ZData::MDevice::instance(), &ZData::MDevice::signalStartupFinished,
                         [&started] { started = true; });
        ZData::DM::SerialPort::instance().config().port_name = emulator.openPty();
        ZData::DM::SerialPort::instance().open(true);
        ok = runUntil([&started] { return started; });

        SHXDataScan& scan = SHXDataScan::instance();
        scan.getRangeSliced()->setStart(ZCore::TFrequency(1e9), false);
        scan.getRangeSliced()->setStop(ZCore::TFrequency(3e9), false);
        scan.getRangeSliced()->setPoints(1000, true);
        scan.setActiveScanChannel(EHXScanChannels::BOTH);
        QObject::connect(&scan, &SHXDataScan::signalProcessedLastSlice, [this] { ++sweeps; });

        SHXCalibration::instance().setCalibrationState(ZData::HX::CAL::ECalibrationState::Success);
        emit SHXCalibration::instance().signalFinishedCalibration();
        ok = ok && runUntil([this] { return sweeps >= 2; });
    }

    ~Session()
    {
        SHXDataScan::instance().setUserScanPause(true);
        ZData::DM::SerialPort::instance().close(true);
    }

    TqsTest::ServerStub server;
    TqsTest::InstrumentEmulator emulator{100};
    int sweeps = 0;
    bool ok = false;
};

// Ends before the application object, which the port and the emulator's thread still need.
std::unique_ptr<Session> g_session;

Session& session()
{
    if (!g_session)
        g_session = std::make_unique<Session>();
    return *g_session;
}

void sweepsOnBothChannels(benchmark::State& state)
{
    Session& s = session();
    if (!s.ok) {
        state.SkipWithError("the emulated instrument did not sweep");
        return;
    }
    for (auto _ : state) {
        const int target = s.sweeps + 1;
        if (!runUntil([&] { return s.sweeps >= target; })) {
            state.SkipWithError("sweep stalled");
            return;
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void replyToNextRequest(benchmark::State& state)
{
    Session& s = session();
    if (!s.ok) {
        state.SkipWithError("the emulated instrument did not sweep");
        return;
    }
    TqsBench::measureReplyToNextRequest(state, runUntil);
}

} // namespace

BENCHMARK(sweepsOnBothChannels)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(replyToNextRequest)->UseManualTime()->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return TqsBench::runSerialScanMain(argc, argv, [] {
        benchmark::RunSpecifiedBenchmarks();
        g_session.reset();
        return 0;
    });
}
