/*
 * Implements the two per-point corrections in single precision, rewriting each point's complex
 * value in place.
 */
#include "core/services/abstract/ds/ScanCorrection.h"

#include <cmath>

namespace ZData::DS::ScanCorrection {

namespace {

constexpr float TWO_PI = 6.2831855f;
constexpr float SYSTEM_OHMS = 50.0f;

} // namespace

void applyElectricalDelay(QVector<TScanPoint>& points, qint32 delay_ps)
{
    // Converts picoseconds to seconds: 100 ps is 1e-10 s, so at 1 GHz the turn is 2 pi times 0.1,
    // about 0.63 rad.
    const float tau = static_cast<float>(delay_ps) / 1e12f;
    const float w = tau * TWO_PI;
    for (TScanPoint& point : points) {
        const float f = static_cast<float>(static_cast<double>(point.frequency));
        const float theta = w * f;
        const float c = std::cos(theta);
        const float s = std::sin(theta);
        const float re = point.value.real();
        const float im = point.value.imag();
        point.value = {re * c - im * s, re * s + im * c};
    }
}

void applyReferenceResistance(QVector<TScanPoint>& points, float ref_ohms)
{
    for (TScanPoint& point : points) {
        const std::complex<float> g = point.value;
        // Converts the reflection to an impedance in the 50-ohm system, z = 50 (1 + g) / (1 - g),
        // then back to a reflection against the reference, (z - R) / (z + R); g = 0 with R = 50
        // stays 0.
        const std::complex<float> z =
            divide({SYSTEM_OHMS * (1.0f + g.real()), SYSTEM_OHMS * g.imag()}, {1.0f - g.real(), -g.imag()});
        point.value = divide({z.real() - ref_ohms, z.imag()}, {z.real() + ref_ohms, z.imag()});
    }
}

} // namespace ZData::DS::ScanCorrection
