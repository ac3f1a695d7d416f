#pragma once

#include <QString>
#include <QStringList>
#include <yaml-cpp/yaml.h>

namespace TqsTest {

class InstrumentEmulator;

// The parts of the application's start-up that tests of services and chart views need, in start-up order.
namespace AppHarness {

// The settings manager with its profiles below data_dir, the localization in English, every service
// and the configurator.
bool initServices(const QString& data_dir);
// Command queue, message manager, serial port (announcing itself after 10 ms) and device manager.
bool initDeviceLink();
// Opens the emulator's pseudo-terminal through the serial port and waits until the device start-up
// has finished and the command queue is empty.
bool openEmulator(InstrumentEmulator& emulator, int wait_ms);
// The group at the path of the live profile (for example {"Charts", "UL"}) becomes the YAML text's
// mapping; false without a live profile.
bool replaceLiveGroup(const QStringList& path, const QString& yaml);
// The chart corners' group names below "Charts", in arrangement order.
inline const char* const CHART_CORNERS[] = {"UL", "UR", "BL", "BR"};
// The corner's group below "Charts" becomes the YAML text's mapping.
bool replaceChartCorner(int corner, const QString& yaml);
// The corner's group below "Charts" of the live profile, detached.
YAML::Node chartCorner(int corner);

} // namespace AppHarness

} // namespace TqsTest
