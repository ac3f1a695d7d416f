#pragma once

#include <array>
#include <complex>

namespace TqsTest {

// The real short, open and load a user calibrates with, described as a calibration kit describes them
// (SI units): the short an inductance L(f) = L0 + L1·f + L2·f² + L3·f³, the open a capacitance C(f) of
// the same form, the load R + jωL, each behind a lossless offset line of one-way delay τ. A standard of
// impedance Z reflects Γ = (z − 1)/(z + 1)·e^(−j·4π·f·τ) with z = Z / 50 Ω: the wave crosses the offset
// twice. The default kit is ideal: short −1, open +1, load 0 at every frequency.
struct EmuCalKit {
    std::array<double, 4> shortL{}; // H, H/Hz, H/Hz², H/Hz³
    double shortDelay = 0.0;        // s
    std::array<double, 4> openC{};  // F, F/Hz, F/Hz², F/Hz³
    double openDelay = 0.0;         // s
    double loadR = 50.0;            // Ω
    double loadL = 0.0;             // H
    double loadDelay = 0.0;         // s

    bool isIdeal() const;

    std::complex<double> shortReflection(double hz) const;
    // An open without capacitance (|ωC| below 1e-300) reflects +1 before its offset.
    std::complex<double> openReflection(double hz) const;
    std::complex<double> loadReflection(double hz) const;

    // Γ of a normalised impedance z behind an offset of one-way delay τ.
    static std::complex<double> reflection(std::complex<double> z, double delaySeconds, double hz);
};

} // namespace TqsTest
