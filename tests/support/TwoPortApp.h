#pragma once

// The application's device link and two-port services driven against the instrument emulator, over the
// pseudo-terminal or the HTTP bridge. Shared by the two-port service tests.
#include "core/configurator/AppConfigurator.h"
#include "core/configurator/ServicesRepo.h"
#include "core/managers/MDevice.h"
#include "core/managers/MDeviceMessage.h"
#include "core/managers/MLocalization.h"
#include "core/managers/MServer.h"
#include "core/managers/MSettings.h"
#include "core/managers/dm/CommandQueue.h"
#include "core/managers/dm/EDeviceCommands.h"
#include "core/managers/dm/SerialPort.h"
#include "core/managers/dm/TcpLink.h"
#include "core/services/HX/SHXDataScan.h"
#include "core/services/HX/cal/SHXCalibration.h"

#include "support/EmuFrame.h"
#include "support/EventWait.h"
#include "support/InstrumentEmulator.h"
#include "support/ServerStub.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

namespace TqsTest::TwoPortApp {

constexpr int WAIT_MS = 10000;

inline ZData::HX::SHXDataScan& scan()
{
    return ZData::HX::SHXDataScan::instance();
}

inline ZData::HX::SHXCalibration& calibration()
{
    return ZData::HX::SHXCalibration::instance();
}

inline ZData::DM::CommandQueue& queue()
{
    return ZData::DM::CommandQueue::instance();
}

// Managers and services up, default preset, data and calibrations under data_dir, short intervals.
inline bool initApp(const QString& data_dir)
{
    ZCore::MLocalization::instance().loadDefaultLanguage();
    ServicesRepo::init();
    if (!ZCore::AppConfigurator::instance().init())
        return false;
    ZCore::MSettings::instance().setDataDir(data_dir);
    if (!ZCore::MSettings::instance().init())
        return false;
    calibration().setDataDir(data_dir);
    calibration().setRestoreRetryInterval(20);
    ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::DEFAULT);
    if (!queue().init() || !ZData::MDeviceMessage::instance().init() ||
        !ZData::DM::SerialPort::instance().init() || !ZData::MDevice::instance().init())
        return false;
    ZData::DM::SerialPort::instance().setOpenedDelay(10);
    ZData::DM::TcpLink::instance().setOpenedDelay(10);
    return true;
}

// The posts at the end of a start-up go to a loopback stand-in for the maker's server, which refuses them.
[[nodiscard]] inline bool initServer(ServerStub& stub)
{
    if (!stub.listen())
        return false;
    stub.setDefaultAnswer(ServerStub::error(5));
    ZData::MServer& server = ZData::MServer::instance();
    server.setForceHttp(true);
    if (!server.init() || !server.setServerHost(QStringLiteral("127.0.0.1:%1").arg(stub.port())))
        return false;
    server.setNetworkCheck([] { return true; });
    server.setRetryIntervalMs(10);
    return true;
}

// Opens the transport to the emulator; the start-up then runs by itself.
inline bool open(InstrumentEmulator& emu, bool http)
{
    if (http) {
        if (!emu.startHttp())
            return false;
        ZData::DM::TcpLink& link = ZData::DM::TcpLink::instance();
        link.open(emu.httpAddress());
        // The first connection is made on the event loop.
        using State = ZData::Transport::TCPTransport::EState;
        return TqsTest::waitFor([&link] { return link.transport().state() != State::CONNECTING; }, WAIT_MS) &&
               link.isOpen();
    }
    const QString path = emu.openPty();
    if (path.isEmpty())
        return false;
    ZData::DM::SerialPort::instance().config().port_name = path;
    return ZData::DM::SerialPort::instance().open(true);
}

inline void close()
{
    if (ZData::DM::TcpLink::instance().isOpen())
        ZData::DM::TcpLink::instance().close();
    ZData::DM::SerialPort::instance().close(true);
}

// Back to the default preset with no profile, table or calibration file of an earlier test left.
inline bool reset(const QString& data_dir)
{
    close();
    ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::DEFAULT);
    calibration().setCalibrationState(ZData::HX::CAL::ECalibrationState::Idle);
    queue().clear();
    return QDir(data_dir + "/profiles/VNA_HX").removeRecursively() &&
           QDir(data_dir + "/calibs").removeRecursively();
}

[[nodiscard]] inline bool waitForIdleQueue()
{
    const bool idle = TqsTest::waitFor([] { return queue().isEmpty(); }, WAIT_MS);
    TqsTest::wait(20);
    return idle && queue().isEmpty();
}

// Stops the sweep after the reply in flight, back at its first slice, and waits until nothing is queued.
[[nodiscard]] inline bool pauseScan()
{
    if (!scan().isPaused())
        scan().rewindAfterIteration();
    return TqsTest::waitFor([] { return scan().isPaused(); }, WAIT_MS) && waitForIdleQueue();
}

// Runs one whole pass and pauses at its end, so the service keeps the whole sweep. The first slice of the
// next pass may already be asked for with the load attached before: sweep twice after changing it.
[[nodiscard]] inline bool sweepOnce()
{
    QSignalSpy last(&scan(), &ZData::HX::SHXDataScan::signalProcessedLastSlice);
    const QMetaObject::Connection stop =
        QObject::connect(&scan(), &ZData::HX::SHXDataScan::signalProcessedLastSlice, &scan(),
                         [] { scan().setUserScanPause(true); });
    scan().setScanPause(false, true);
    const bool passed = TqsTest::waitFor([&] { return last.count() >= 1; }, WAIT_MS);
    QObject::disconnect(stop);
    return passed && waitForIdleQueue();
}

inline QList<EmuFrame> requestsOf(InstrumentEmulator& emu, quint16 cmd)
{
    QList<EmuFrame> frames;
    for (const EmuFrame& frame : emu.requests())
        if (frame.header.cmd == cmd)
            frames << frame;
    return frames;
}

// Paused at the first slice of a pass, where the calibration page starts a measurement: a pause at the
// end of a pass may already hold the next pass's first slice.
[[nodiscard]] inline bool pauseAtPassStart()
{
    if (!pauseScan())
        return false;
    scan().rewindAfterIteration();
    return true;
}

// Measures one standard attached to the emulator's ports with the next scan pass; the scan is left paused.
[[nodiscard]] inline bool measure(InstrumentEmulator& emu, quint8 type, EmuStandard standard)
{
    if (!pauseAtPassStart())
        return false;
    emu.lock()->dut().attachStandard(standard);
    QSignalSpy finished(&calibration(), &ZData::HX::SHXCalibration::signalFinishedCalibration);
    calibration().setupCalibration(type);
    if (!TqsTest::waitFor([&] { return finished.count() == 1; }, WAIT_MS))
        return false;
    return pauseScan();
}

} // namespace TqsTest::TwoPortApp
