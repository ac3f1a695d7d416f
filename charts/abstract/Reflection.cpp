/*
 * Single-precision arithmetic on a reflection coefficient G: its magnitude and phase, complex
 * division, and the impedance built on that division.
 */
#include "charts/abstract/Reflection.h"

#include <cmath>

namespace ZChart::Abstract::Reflection {

float magnitude(const std::complex<float>& g)
{
    return std::hypot(g.real(), g.imag());
}

float phaseDegrees(const std::complex<float>& g)
{
    return static_cast<float>(std::atan2(g.imag(), g.real())) * DEG_PER_RAD;
}

std::complex<float> divide(const std::complex<float>& num, const std::complex<float>& den)
{
    const float a = num.real();
    const float b = num.imag();
    const float c = den.real();
    const float d = den.imag();
    if (c == 0.0F && d == 0.0F)
        return {a / 0.0F, b / 0.0F};
    // Dividing through by the larger denominator part keeps the intermediates from overflowing.
    // Example: (1, 0) / (0, 2) takes this branch with r = 0 and t = 2, giving (0, -0.5).
    if (std::abs(c) < std::abs(d)) {
        const float r = c / d;
        const float t = c * r + d;
        return {(a * r + b) / t, (b * r - a) / t};
    }
    const float r = d / c;
    const float t = c + d * r;
    return {(a + b * r) / t, (b - a * r) / t};
}

std::complex<float> impedance(const std::complex<float>& g, float z0)
{
    // Example: G = 0.5 and z0 = 50 give 75 / 0.5 = 150.
    const std::complex<float> num((1.0F + g.real()) * z0, g.imag() * z0);
    const std::complex<float> den(1.0F - g.real(), -g.imag());
    return divide(num, den);
}

} // namespace ZChart::Abstract::Reflection
