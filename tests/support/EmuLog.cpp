/*
 * Defines the emulator's log category, with warnings and above enabled by default.
 */
#include "EmuLog.h"

namespace TqsTest {

Q_LOGGING_CATEGORY(lcEmulator, "tqs.emulator", QtWarningMsg)

} // namespace TqsTest
