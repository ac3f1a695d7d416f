/*
 * Computes the reflection of each calibration standard at a frequency: each one builds its
 * impedance normalised to 50 Ω from the kit's coefficients, and the shared reflection helper turns
 * it into Γ with the offset's phase.
 */
#include "EmuCalKit.h"

#include <cmath>

namespace TqsTest {

namespace {

constexpr double REFERENCE_OHM = 50.0;

double polynomial(const std::array<double, 4>& c, double x)
{
    // Horner's form of c0 + c1·x + c2·x² + c3·x³.
    return c[0] + x * (c[1] + x * (c[2] + x * c[3]));
}

} // namespace

bool EmuCalKit::isIdeal() const
{
    // Compares against a default-constructed kit, so any changed default also changes what counts
    // as ideal.
    const EmuCalKit ideal;
    return shortL == ideal.shortL && shortDelay == 0.0 && openC == ideal.openC && openDelay == 0.0 &&
           loadR == ideal.loadR && loadL == 0.0 && loadDelay == 0.0;
}

std::complex<double> EmuCalKit::reflection(std::complex<double> z, double delaySeconds, double hz)
{
    // z = 0 gives −1 and z = 1 (a 50 Ω load) gives 0. The delay turns the phase by 4π·f·τ because
    // the wave crosses the offset twice.
    const std::complex<double> gamma = (z - 1.0) / (z + 1.0);
    if (delaySeconds == 0.0)
        return gamma;
    return gamma * std::polar(1.0, -4.0 * M_PI * hz * delaySeconds);
}

std::complex<double> EmuCalKit::shortReflection(double hz) const
{
    const double omega = 2.0 * M_PI * hz;
    return reflection({0.0, omega * polynomial(shortL, hz) / REFERENCE_OHM}, shortDelay, hz);
}

std::complex<double> EmuCalKit::openReflection(double hz) const
{
    const double omegaC = 2.0 * M_PI * hz * polynomial(openC, hz);
    // A near-zero ωC, at DC or with no capacitance, would divide by zero in −1/ωC, so the open
    // reflects +1, still delayed.
    if (std::abs(omegaC) < 1e-300) {
        const std::complex<double> open(1.0, 0.0);
        return openDelay == 0.0 ? open : open * std::polar(1.0, -4.0 * M_PI * hz * openDelay);
    }
    return reflection({0.0, -1.0 / omegaC / REFERENCE_OHM}, openDelay, hz);
}

std::complex<double> EmuCalKit::loadReflection(double hz) const
{
    const double omega = 2.0 * M_PI * hz;
    return reflection({loadR / REFERENCE_OHM, omega * loadL / REFERENCE_OHM}, loadDelay, hz);
}

} // namespace TqsTest
