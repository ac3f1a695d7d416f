#pragma once

#include "core/services/abstract/TScanPoint.h"

#include <QVector>

#include <cmath>
#include <complex>

// Corrections of the vector modes' points that need no calibration data; single precision.
namespace ZData::DS::ScanCorrection {

// Turns the phase of every point forward by 2 pi f tau, tau being the delay; the magnitude stays.
void applyElectricalDelay(QVector<ZData::TScanPoint>& points, qint32 delay_ps);

// Renormalises every value from the 50-ohm system to the reference resistance. A value of 1 has no
// finite impedance; it comes out non-finite.
void applyReferenceResistance(QVector<ZData::TScanPoint>& points, float ref_ohms);

// a / b, scaled by the larger part of b so that neither part overflows on the way. Inline: it runs
// for every point of every correction.
inline std::complex<float> divide(std::complex<float> a, std::complex<float> b)
{
    const float c = b.real();
    const float d = b.imag();
    if (std::fabs(c) >= std::fabs(d)) {
        const float r = d / c;
        const float den = c + d * r;
        return {(a.real() + a.imag() * r) / den, (a.imag() - a.real() * r) / den};
    }
    const float r = c / d;
    const float den = c * r + d;
    return {(a.real() * r + a.imag()) / den, (a.imag() * r - a.real()) / den};
}

} // namespace ZData::DS::ScanCorrection
