/*
 * Brings up, for a test, the device link's singleton managers that the caller's part mask selects,
 * and can park a two-port sweep so that the command queue is idle. Each manager's init goes
 * through one helper, so the first failure stops the chain and warns with that manager's name.
 */
#include "DeviceLinkInit.h"
#include "EventWait.h"

#include "core/configurator/AppConfigurator.h"
#include "core/configurator/ServicesRepo.h"
#include "core/managers/MConnection.h"
#include "core/managers/MDevice.h"
#include "core/managers/MDeviceMessage.h"
#include "core/managers/dm/CommandQueue.h"
#include "core/managers/dm/SerialPort.h"
#include "core/managers/dm/TcpLink.h"
#include "core/managers/dmi/MDeviceID.h"
#include "core/services/HX/SHXDataScan.h"

#include <QtGlobal>

namespace TqsTest {

namespace {

// Passes ok through unchanged, so a caller can chain several inits with || or && and stop at the
// first failure; only a failure is logged.
bool initialised(bool ok, const char* manager)
{
    if (!ok)
        qWarning("initDeviceLink: %s failed to initialise", manager);
    return ok;
}

} // namespace

bool initDeviceLink(unsigned parts)
{
    using namespace ZData;
    // The services repository is set up before the configurator's init, and the DEFAULT preset is
    // loaded only when that init succeeds.
    if (parts & LinkPart::Configurator) {
        ServicesRepo::init();
        auto& configurator = ZCore::AppConfigurator::instance();
        if (!initialised(configurator.init(), "AppConfigurator"))
            return false;
        configurator.loadPreset(EDeviceClasses::DEFAULT);
    }
    // The queue and the message manager come up whatever the mask holds; with ||, a failing queue
    // skips the message manager's init.
    if (!initialised(DM::CommandQueue::instance().init(), "CommandQueue") ||
        !initialised(MDeviceMessage::instance().init(), "MDeviceMessage"))
        return false;
    if ((parts & LinkPart::Serial) && !initialised(DM::SerialPort::instance().init(), "SerialPort"))
        return false;
    if ((parts & LinkPart::Connection) && !initialised(MConnection::instance().init(), "MConnection"))
        return false;
    if ((parts & LinkPart::Device) && !initialised(MDevice::instance().init(), "MDevice"))
        return false;
    if ((parts & LinkPart::Identification) && !initialised(MDeviceID::instance().init(), "MDeviceID"))
        return false;
    // The short opened delays are applied only after every requested init succeeded; Device sets
    // the TCP link's delay, not a device manager's.
    if (parts & LinkPart::Serial)
        DM::SerialPort::instance().setOpenedDelay(LINK_OPENED_DELAY_MS);
    if (parts & LinkPart::Device)
        DM::TcpLink::instance().setOpenedDelay(LINK_OPENED_DELAY_MS);
    return true;
}

bool pauseTwoPortSweep(int wait_ms)
{
    if (ZCore::AppConfigurator::instance().activeDeviceClass() != ZData::EDeviceClasses::VNA_HX)
        return true;
    ZData::HX::SHXDataScan& scan = ZData::HX::SHXDataScan::instance();
    scan.setActiveScanChannel(ZData::HX::EHXScanChannels::BOTH);
    // The sweep must be running before the pause is set; a wait that times out returns false
    // without pausing.
    if (!TqsTest::waitFor([&] { return !scan.isPaused(); }, wait_ms))
        return false;
    scan.setUserScanPause(true);
    // False when commands already queued have not drained within wait_ms.
    return TqsTest::waitFor([] { return ZData::DM::CommandQueue::instance().isEmpty(); }, wait_ms);
}

} // namespace TqsTest
