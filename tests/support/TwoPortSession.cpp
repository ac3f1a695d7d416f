#include "TwoPortSession.h"
#include "EmuCommands.h"
#include "EmuTwoPortDialect.h"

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

#include <QDir>
#include <QSignalSpy>
#include <QTest>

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

} // namespace

bool initManagers(const QString& data_dir)
{
    ZCore::MLocalization::instance().loadDefaultLanguage();
    ServicesRepo::init();
    if (!configurator().init())
        return false;
    ZCore::MSettings::instance().setDataDir(data_dir);
    if (!ZCore::MSettings::instance().init())
        return false;
    configurator().loadPreset(ZData::EDeviceClasses::DEFAULT);
    if (!ZData::DM::CommandQueue::instance().init() || !ZData::MDeviceMessage::instance().init() ||
        !port().init() || !ZData::MDevice::instance().init())
        return false;
    port().setOpenedDelay(10);
    return true;
}

std::unique_ptr<InstrumentEmulator> connect(const std::function<void(EmuEngine&)>& prepare, quint16 type_code)
{
    QSignalSpy finished(&ZData::MDevice::instance(), &ZData::MDevice::signalStartupFinished);
    QSignalSpy calibrated(&ZData::HX::SHXCalibration::instance(),
                          &ZData::HX::SHXCalibration::signalFinishedCalibration);
    auto emulator = std::make_unique<InstrumentEmulator>(type_code);
    // Without a factory calibration the sweep's points stay as measured.
    emulator->lock()->twoPort()->clearCalibrationSlot(0);
    if (prepare)
        prepare(*emulator->lock());
    const QString path = emulator->openPty();
    if (path.isEmpty())
        return nullptr;
    port().config().port_name = path;
    if (!port().open(true) || !QTest::qWaitFor([&] { return finished.count() == 1; }, WAIT_MS))
        return nullptr;
    if (configurator().activeDeviceClass() != ZData::EDeviceClasses::VNA_HX)
        return nullptr;
    // The calibration service reads the (empty) factory slot and starts the sweep; stop it again.
    ZData::HX::SHXDataScan& scan = ZData::HX::SHXDataScan::instance();
    if (!QTest::qWaitFor([&] { return calibrated.count() == 1; }, WAIT_MS))
        return nullptr;
    if (!scan.isPaused())
        scan.rewindAfterIteration();
    if (!QTest::qWaitFor([&] { return scan.isPaused(); }, WAIT_MS) || !waitForIdleQueue())
        return nullptr;
    if (!scan.isLoaded())
        return nullptr;
    return emulator;
}

bool disconnect(std::unique_ptr<InstrumentEmulator>& emulator, const QString& data_dir)
{
    port().close(true);
    emulator.reset();
    ZData::HX::SHXCalibration::instance().setCalibrationState(ZData::HX::CAL::ECalibrationState::Idle);
    configurator().loadPreset(ZData::EDeviceClasses::DEFAULT);
    const bool idle = ZData::DM::CommandQueue::instance().isEmpty();
    return QDir(data_dir + "/profiles/VNA_HX").removeRecursively() && idle;
}

void startSweep()
{
    ZData::HX::SHXCalibration& calibration = ZData::HX::SHXCalibration::instance();
    calibration.setCalibrationState(ZData::HX::CAL::ECalibrationState::Success);
    emit calibration.signalFinishedCalibration();
}

bool waitForIdleQueue()
{
    if (!QTest::qWaitFor([] { return ZData::DM::CommandQueue::instance().isEmpty(); }, WAIT_MS))
        return false;
    QTest::qWait(20);
    return true;
}

int scanRequestCount(const InstrumentEmulator& emulator)
{
    int count = 0;
    for (const EmuFrame& frame : emulator.requests())
        if (frame.header.cmd == EmuCmd::GET_SCAN_DATA)
            ++count;
    return count;
}

} // namespace TqsTest::TwoPortSession
