#pragma once

#include "core/services/abstract/TScanPoint.h"

#include <QVector>
#include <cmath>

// Trace points compared as a trace file carries them: frequencies exact, values to six decimals.
namespace FuzzTracePoints {

inline bool near(float a, float b)
{
    return std::abs(double(a) - double(b)) <= 1e-6 + 1e-6 * std::abs(double(a));
}

inline bool samePoints(const QVector<ZData::TScanPoint>& a, const QVector<ZData::TScanPoint>& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (a.at(i).frequency != b.at(i).frequency || !near(a.at(i).value.real(), b.at(i).value.real()) ||
            !near(a.at(i).value.imag(), b.at(i).value.imag()))
            return false;
    }
    return true;
}

} // namespace FuzzTracePoints
