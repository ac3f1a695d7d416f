/*
 * Brings up the application's singletons for tests in the order the header lists. initServices
 * starts settings, localization, services and the configurator; initDeviceLink starts the queue,
 * messages, serial port and device manager; openEmulator then attaches an emulator's
 * pseudo-terminal. The remaining helpers edit or read groups of the live settings profile. They
 * enter and leave nested groups, so the profile's current group is the same afterwards.
 */
#include "AppHarness.h"
#include "DeviceLinkInit.h"
#include "EventWait.h"

#include "InstrumentEmulator.h"

#include "core/configurator/AppConfigurator.h"
#include "core/configurator/ServicesRepo.h"
#include "core/managers/MDevice.h"
#include "core/managers/MDeviceMessage.h"
#include "core/managers/MLocalization.h"
#include "core/managers/MSettings.h"
#include "core/managers/dm/CommandQueue.h"
#include "core/managers/dm/SerialPort.h"
#include "core/managers/stm/ZSettings.h"

#include <QSignalSpy>

namespace TqsTest::AppHarness {

bool initServices(const QString& data_dir)
{
    // The data folder is set before init so the profiles are placed below it; any failed init
    // stops before later steps run.
    ZCore::MSettings::instance().setDataDir(data_dir);
    if (!ZCore::MSettings::instance().init() || !ZCore::MLocalization::instance().init())
        return false;
    ZCore::MLocalization::instance().loadDefaultLanguage();
    ServicesRepo::init();
    return ZCore::AppConfigurator::instance().init();
}

bool initDeviceLink()
{
    ZData::DM::SerialPort& port = ZData::DM::SerialPort::instance();
    if (!ZData::DM::CommandQueue::instance().init() || !ZData::MDeviceMessage::instance().init() ||
        !port.init() || !ZData::MDevice::instance().init())
        return false;
    port.setOpenedDelay(10);
    return true;
}

bool openEmulator(InstrumentEmulator& emulator, int wait_ms)
{
    const QString path = emulator.openPty();
    if (path.isEmpty())
        return false;
    // The spy exists before the port opens, so a start-up that finishes during open is still
    // counted.
    QSignalSpy started(&ZData::MDevice::instance(), &ZData::MDevice::signalStartupFinished);
    ZData::DM::SerialPort& port = ZData::DM::SerialPort::instance();
    port.config().port_name = path;
    // Each step needs the one before; && stops at the first failure or timeout, and each wait gets
    // the full wait_ms.
    return port.open(true) && TqsTest::waitFor([&] { return started.count() == 1; }, wait_ms) &&
           pauseTwoPortSweep(wait_ms) &&
           TqsTest::waitFor([] { return ZData::DM::CommandQueue::instance().isEmpty(); }, wait_ms);
}

bool replaceLiveGroup(const QStringList& path, const QString& yaml)
{
    ZCore::ZSettings* live = ZCore::MSettings::instance().settings();
    if (!live)
        return false;
    ZCore::ZSettings stored;
    stored.parseRaw(yaml);
    // Entering each path group in turn and leaving as many after the clone puts the live profile
    // back at the group it started in.
    for (const QString& group : path)
        live->beginGroup(group);
    stored.cloneCurrentInto(live);
    for (int i = 0; i < path.size(); ++i)
        live->endGroup();
    return true;
}

bool replaceChartCorner(int corner, const QString& yaml)
{
    // corner indexes CHART_CORNERS, so only 0 to 3 are valid; 0 selects Charts/UL.
    return replaceLiveGroup({QStringLiteral("Charts"), QLatin1String(CHART_CORNERS[corner])}, yaml);
}

YAML::Node chartCorner(int corner)
{
    ZCore::ZSettings* live = ZCore::MSettings::instance().settings();
    if (!live)
        return YAML::Node();
    live->beginGroup(QStringLiteral("Charts"));
    YAML::Node group = live->value(QLatin1String(CHART_CORNERS[corner]));
    live->endGroup();
    return group;
}

} // namespace TqsTest::AppHarness
