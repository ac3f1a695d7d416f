#pragma once

#include <QString>
#include <QStringList>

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

} // namespace AppHarness

} // namespace TqsTest
