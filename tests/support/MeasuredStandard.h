#pragma once

#include "EmuDut.h"

#include "core/services/abstract/TScanRange.h"

#include <QString>
#include <cmath>
#include <complex>

namespace TqsTest {

// Where the terms measured for the standard on the range's grid differ from what the device under test
// shows with it at the ports, at the first, middle and last point; empty when all three agree, which a
// pass cut short does not.
inline QString measuredStandardMismatch(const ZData::TScanRange& range, const std::complex<float>* terms,
                                        const EmuDut& dut, EmuStandard standard)
{
    const int points = int(range.getPoints());
    if (points < 2)
        return QStringLiteral("%1 points").arg(points);
    for (const int i : {0, points / 2, points - 1}) {
        const double hz =
            double(range.getStart()) + double(range.getStop() - range.getStart()) * i / double(points - 1);
        const EmuComplex got(terms[i].real(), terms[i].imag());
        if (std::abs(got - dut.measuredStandard(standard, hz)) >= 1e-5)
            return QStringLiteral("point %1").arg(i);
    }
    return {};
}

} // namespace TqsTest
