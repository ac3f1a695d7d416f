#pragma once

#include "core/services/abstract/TScanPoint.h"

#include <QVector>

// Corrections of the vector modes' points that need no calibration data; single precision.
namespace ZData::DS::ScanCorrection {

// Turns the phase of every point forward by 2 pi f tau, tau being the delay; the magnitude stays.
void applyElectricalDelay(QVector<ZData::TScanPoint>& points, qint32 delay_ps);

// Renormalises every value from the 50-ohm system to the reference resistance. A value of 1 has no
// finite impedance; it comes out non-finite.
void applyReferenceResistance(QVector<ZData::TScanPoint>& points, float ref_ohms);

// a / b, scaled by the larger part of b so that neither part overflows on the way.
std::complex<float> divide(std::complex<float> a, std::complex<float> b);

} // namespace ZData::DS::ScanCorrection
