#pragma once

#include <complex>

namespace ZChart::Abstract::Reflection {

// Degrees per radian as the chart conversions use it, in single precision.
constexpr float DEG_PER_RAD = 57.29578F;

// |G| in single precision.
float magnitude(const std::complex<float>& g);
// atan2(im, re) in single precision, times DEG_PER_RAD in single precision.
float phaseDegrees(const std::complex<float>& g);
// Complex division by Smith's method. A zero denominator divides both numerator parts by zero (an
// infinite or not-a-number result); a not-a-number part in the denominator gives not-a-number parts.
std::complex<float> divide(const std::complex<float>& num, const std::complex<float>& den);
// Z = z0 * (1 + G) / (1 - G) in single precision; G = 1 gives (inf, nan).
std::complex<float> impedance(const std::complex<float>& g, float z0);

} // namespace ZChart::Abstract::Reflection
