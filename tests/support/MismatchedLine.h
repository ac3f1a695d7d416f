#pragma once

#include "EmuDut.h"

#include <complex>

namespace TqsTest {

// A mismatched line as the emulator's device under test: a reflection that turns with frequency, and a
// transmission with loss and delay, so that the readings of one slice never pass for another's.
inline EmuComplex mismatchedLineGamma(double hz)
{
    return std::polar(0.35 + 0.05 * hz / 6e9, -2.0 * 3.14159265358979323846 * hz * 0.4e-9);
}

inline EmuComplex mismatchedLineS21(double hz)
{
    return std::polar(0.8 - 0.1 * hz / 6e9, -2.0 * 3.14159265358979323846 * hz * 1.3e-9);
}

} // namespace TqsTest
