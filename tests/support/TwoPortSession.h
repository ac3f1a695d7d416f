#pragma once

#include "EventWait.h"
#include "InstrumentEmulator.h"

#include <QString>
#include <functional>
#include <memory>

namespace TqsTest::TwoPortSession {

// A two-port instrument (emulator type 100) on a pseudo-terminal, reached through the real serial port,
// device manager and command queue, for tests of the two-port services. The test stands in for the
// calibration service: startSweep declares the calibration finished.

// Generous: the start-up reads the factory calibration, which takes seconds under the sanitizers on a
// loaded machine; the waits end as soon as their condition holds.
constexpr int WAIT_MS = 20000;

// Sets up the managers once per test program, with the profiles below data_dir.
bool initManagers(const QString& data_dir);
// A new emulator with the port open to it, once the start-up finished with the two-port services
// loaded and the sweep paused, waiting for its calibration; null on failure. prepare sets the
// emulator up (options, slots) before the port opens; type_code picks another two-port model.
std::unique_ptr<InstrumentEmulator> connect(const std::function<void(EmuEngine&)>& prepare = {},
                                            quint16 type_code = 100);
// The same for a reflectometer (emulator type 8) whose calibration service reads the instrument's factory
// calibration at the start-up: the reflectometer services loaded, the sweep paused.
std::unique_ptr<InstrumentEmulator> connectReflectometer(const std::function<void(EmuEngine&)>& prepare = {});
// A reflectometer (emulator type 8) for tests that stand in for its calibration service
// (keepTQCalibrationOutOfStartup): the port open, the start-up finished with the reflectometer services
// loaded and the command queue idle; the sweep waits for the test's finished calibration. Null on failure.
std::unique_ptr<InstrumentEmulator> openReflectometer(const std::function<void(EmuEngine&)>& prepare = {});
bool disconnectReflectometer(std::unique_ptr<InstrumentEmulator>& emulator, const QString& data_dir);
// A spectrum analyzer (emulator type 104): the port open, the start-up finished with the spectrum services
// loaded and one pass of its sweep done; the sweep goes on. Null on failure.
std::unique_ptr<InstrumentEmulator> connectAnalyzer(const std::function<void(EmuEngine&)>& prepare = {});
bool disconnectAnalyzer(std::unique_ptr<InstrumentEmulator>& emulator, const QString& data_dir);
// Closes the port, drops the emulator and returns to the default preset; the two-port profiles below
// data_dir are removed so that the next start-up begins from the default profile again.
bool disconnect(std::unique_ptr<InstrumentEmulator>& emulator, const QString& data_dir);
void startSweep();
// Loses the serial port as a pulled cable does; true once it closed.
bool losePort();
// Opens the port to the emulator again; true once the reconnection's calibration service announced the
// end of its start-up read (a finished calibration).
bool reopenPort(const InstrumentEmulator& emulator);
// True once the command queue is empty and the replies in flight were handled.
bool waitForIdleQueue();
// The sweep requests the emulator has decoded so far.
int scanRequestCount(const InstrumentEmulator& emulator);

} // namespace TqsTest::TwoPortSession
