/*
 * Drives the instrument emulator through the real serial port, device manager and command queue,
 * so the service tests start from a connected instrument. initManagers runs first. Each connect
 * variant builds an emulator, lets the caller prepare its engine, opens the port and waits for the
 * start-up point of its device class. It returns the emulator, or null when a check fails or a
 * wait runs out after WAIT_MS. Each disconnect variant closes the port, destroys the emulator,
 * loads DEFAULT and removes the profiles of its class, so the next start-up begins from the
 * default profile.
 */
#include "TwoPortSession.h"
#include "EmuCommands.h"
#include "EmuTwoPortDialect.h"
#include "EventWait.h"

#include "core/configurator/AppConfigurator.h"
#include "core/configurator/ServicesRepo.h"
#include "core/managers/MDevice.h"
#include "core/managers/MDeviceMessage.h"
#include "core/managers/MLocalization.h"
#include "core/managers/MSettings.h"
#include "core/managers/dm/CommandQueue.h"
#include "core/managers/dm/SerialPort.h"
#include "core/services/HX/SHXDataScan.h"
#include "core/services/HX/cal/SHXCalibration.h"
#include "core/services/TQ/STQDataScan.h"
#include "core/services/TQ/cal/STQCalibration.h"
#include "core/services/kmo/SKMODataScan.h"

#include <QDir>
#include <QSerialPort>
#include <QSignalSpy>

namespace TqsTest::TwoPortSession {

namespace {

ZCore::AppConfigurator& configurator()
{
    return ZCore::AppConfigurator::instance();
}

ZData::DM::SerialPort& port()
{
    return ZData::DM::SerialPort::instance();
}

// Opens the port to the emulator's pseudo-terminal and waits until the device manager finished its
// start-up with the instrument.
bool openPort(InstrumentEmulator& emulator)
{
    // The spy exists before the port opens, so a start-up that finishes during open is still
    // counted.
    QSignalSpy finished(&ZData::MDevice::instance(), &ZData::MDevice::signalStartupFinished);
    const QString path = emulator.openPty();
    if (path.isEmpty())
        return false;
    port().config().port_name = path;
    // The wait ends only once exactly one finished start-up has been seen.
    return port().open(true) && TqsTest::waitFor([&] { return finished.count() == 1; }, WAIT_MS);
}

} // namespace

bool initManagers(const QString& data_dir)
{
    ZCore::MLocalization::instance().loadDefaultLanguage();
    ServicesRepo::init();
    // The steps are checked one by one; initManagers returns false at the first one that fails.
    if (!configurator().init())
        return false;
    ZCore::MSettings::instance().setDataDir(data_dir);
    if (!ZCore::MSettings::instance().init())
        return false;
    configurator().loadPreset(ZData::EDeviceClasses::DEFAULT);
    // Short-circuit evaluation leaves every manager after a failed one without init.
    if (!ZData::DM::CommandQueue::instance().init() || !ZData::MDeviceMessage::instance().init() ||
        !port().init() || !ZData::MDevice::instance().init())
        return false;
    // Shortens the port's opened delay to 10 so that start-ups run quickly under test.
    port().setOpenedDelay(10);
    return true;
}

namespace {

// Opens the port to the emulator and waits through the start-up until the class's calibration service
// finished and the sweep it started is paused again.
template <typename Calib, typename Scan>
std::unique_ptr<InstrumentEmulator> openSession(std::unique_ptr<InstrumentEmulator> emulator,
                                                ZData::EDeviceClasses device_class)
{
    // The spy is made before the port opens, because the calibration service can finish during the
    // start-up wait.
    QSignalSpy calibrated(&Calib::instance(), &Calib::signalFinishedCalibration);
    // A start-up under another device class counts as failure. Returning null destroys the
    // emulator held by value here.
    if (!openPort(*emulator) || configurator().activeDeviceClass() != device_class)
        return nullptr;
    // The calibration service reads the factory slot and starts the sweep; stop it again.
    Scan& scan = Scan::instance();
    if (!TqsTest::waitFor([&] { return calibrated.count() == 1; }, WAIT_MS))
        return nullptr;
    // Only a running sweep is told to rewind. The next wait then needs both the pause and an idle
    // queue.
    if (!scan.isPaused())
        scan.rewindAfterIteration();
    if (!TqsTest::waitFor([&] { return scan.isPaused(); }, WAIT_MS) || !waitForIdleQueue())
        return nullptr;
    // A scan that paused cleanly but is not loaded still fails the session.
    if (!scan.isLoaded())
        return nullptr;
    return emulator;
}

// Closes the port, drops the emulator, runs after_close and returns to the default preset without the
// class's profiles.
bool closeSession(std::unique_ptr<InstrumentEmulator>& emulator, const QString& profiles_dir,
                  const std::function<void()>& after_close = {})
{
    // The port closes while its emulator still exists.
    port().close(true);
    emulator.reset();
    if (after_close)
        after_close();
    configurator().loadPreset(ZData::EDeviceClasses::DEFAULT);
    const bool idle = ZData::DM::CommandQueue::instance().isEmpty();
    // The folder is removed first and always; the queue state read earlier must also have been
    // empty for a true result.
    return QDir(profiles_dir).removeRecursively() && idle;
}

} // namespace

std::unique_ptr<InstrumentEmulator> connect(const std::function<void(EmuEngine&)>& prepare, quint16 type_code)
{
    auto emulator = std::make_unique<InstrumentEmulator>(type_code);
    // Without a factory calibration the sweep's points stay as measured.
    emulator->lock()->twoPort()->clearCalibrationSlot(0);
    // prepare runs on the locked engine before the port opens, so options and slots are in place
    // for the start-up.
    if (prepare)
        prepare(*emulator->lock());
    return openSession<ZData::HX::SHXCalibration, ZData::HX::SHXDataScan>(std::move(emulator),
                                                                          ZData::EDeviceClasses::VNA_HX);
}

std::unique_ptr<InstrumentEmulator> connectReflectometer(const std::function<void(EmuEngine&)>& prepare)
{
    auto emulator = std::make_unique<InstrumentEmulator>(8);
    if (prepare)
        prepare(*emulator->lock());
    return openSession<ZData::TQ::STQCalibration, ZData::TQ::STQDataScan>(std::move(emulator),
                                                                          ZData::EDeviceClasses::VNA_TQ);
}

std::unique_ptr<InstrumentEmulator> openReflectometer(const std::function<void(EmuEngine&)>& prepare)
{
    auto emulator = std::make_unique<InstrumentEmulator>(8);
    if (prepare)
        prepare(*emulator->lock());
    // There is no calibration wait here: only the device class and an idle queue after the
    // start-up are checked.
    if (!openPort(*emulator) || configurator().activeDeviceClass() != ZData::EDeviceClasses::VNA_TQ ||
        !waitForIdleQueue())
        return nullptr;
    return emulator;
}

bool disconnectReflectometer(std::unique_ptr<InstrumentEmulator>& emulator, const QString& data_dir)
{
    return closeSession(emulator, data_dir + "/profiles/VNA_TQ");
}

std::unique_ptr<InstrumentEmulator> connectAnalyzer(const std::function<void(EmuEngine&)>& prepare)
{
    auto emulator = std::make_unique<InstrumentEmulator>(104);
    if (prepare)
        prepare(*emulator->lock());
    ZData::KMO::SKMODataScan& scan = ZData::KMO::SKMODataScan::instance();
    // The analyzer keeps sweeping, so at least one finished pass marks it ready, not exactly one.
    QSignalSpy passes(&scan, &ZData::Abstract::ASDataScan::signalProcessedLastSlice);
    if (!openPort(*emulator) || configurator().activeDeviceClass() != ZData::EDeviceClasses::KMO ||
        !TqsTest::waitFor([&] { return passes.count() >= 1; }, WAIT_MS) || !scan.isLoaded())
        return nullptr;
    return emulator;
}

bool disconnectAnalyzer(std::unique_ptr<InstrumentEmulator>& emulator, const QString& data_dir)
{
    return closeSession(emulator, data_dir + "/profiles/KMO");
}

bool disconnect(std::unique_ptr<InstrumentEmulator>& emulator, const QString& data_dir)
{
    // The two-port calibration goes back to Idle after the port closes and before DEFAULT is
    // loaded again.
    return closeSession(emulator, data_dir + "/profiles/VNA_HX", [] {
        ZData::HX::SHXCalibration::instance().setCalibrationState(ZData::HX::CAL::ECalibrationState::Idle);
    });
}

void startSweep()
{
    ZData::HX::SHXCalibration& calibration = ZData::HX::SHXCalibration::instance();
    // Setting Success and then emitting the finished signal gives the paused two-port sweep the
    // finished calibration it waits for.
    calibration.setCalibrationState(ZData::HX::CAL::ECalibrationState::Success);
    emit calibration.signalFinishedCalibration();
}

bool losePort()
{
    ZData::DM::SerialPort& port = ZData::DM::SerialPort::instance();
    QSignalSpy closed(&port, &ZData::DM::SerialPort::signalClosed);
    // Feeding ResourceError straight to the port's slot gives the loss without touching the
    // pseudo-terminal.
    port.slotErrorOccurred(QSerialPort::ResourceError);
    return TqsTest::waitFor([&] { return closed.count() == 1; }, WAIT_MS);
}

bool reopenPort(const InstrumentEmulator& emulator)
{
    ZData::DM::SerialPort& port = ZData::DM::SerialPort::instance();
    QSignalSpy started(&ZData::MDevice::instance(), &ZData::MDevice::signalStartupFinished);
    // The emulator's existing pseudo-terminal path is reused.
    port.config().port_name = emulator.ptyPath();
    // Any count of one or more finished start-ups is enough.
    return port.open(true) && TqsTest::waitFor([&] { return started.count() >= 1; }, WAIT_MS);
}

bool waitForIdleQueue()
{
    if (!TqsTest::waitFor([] { return ZData::DM::CommandQueue::instance().isEmpty(); }, WAIT_MS))
        return false;
    // A short extra wait after the queue empties gives the handling of the last reply time to run.
    TqsTest::wait(20);
    return true;
}

int scanRequestCount(const InstrumentEmulator& emulator)
{
    int count = 0;
    // Counts only GET_SCAN_DATA frames among all the requests decoded so far.
    for (const EmuFrame& frame : emulator.requests())
        if (frame.header.cmd == EmuCmd::GET_SCAN_DATA)
            ++count;
    return count;
}

} // namespace TqsTest::TwoPortSession
