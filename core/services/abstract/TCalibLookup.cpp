#include "core/services/abstract/TCalibLookup.h"

#include <algorithm>

namespace ZData {

TCalibLookup TCalibLookup::direct(int index)
{
    TCalibLookup lookup;
    lookup._kind = EKind::Direct;
    lookup._index = index;
    return lookup;
}

TCalibLookup TCalibLookup::at(float f, int i, const TScanRange& range, const TCalibGrid& grid,
                              const QVector<quint64>& no_interpolation, int capacity)
{
    const int n = std::min<int>(range.getPoints(), capacity);
    if (n <= 0)
        return TCalibLookup();
    const int last = n - 1;

    // Measured on the scan's own grid: point i is the stored point i.
    if (range.getStart() == TScanRange::hzFromDouble(grid.start) &&
        range.getStop() == TScanRange::hzFromDouble(grid.stop) &&
        range.getPoints() == static_cast<quint16>(grid.points) && i >= 0 && i < n)
        return direct(i);

    const float fs = static_cast<float>(static_cast<double>(range.getStart()));
    const float fe = static_cast<float>(static_cast<double>(range.getStop()));
    const float fst = static_cast<float>(static_cast<double>(range.getStep()));
    if (f > fs && f < fe) {
        // A single point (or a step lost to rounding) has no neighbour to blend with.
        if (n < 2 || !(fst > 0.0f))
            return direct(0);
        const float cell = (f - fs) / fst;
        // The range's step is truncated to whole Hz, so the grid can end short of its stop; past the
        // last stored point (or past the array) the last point holds.
        if (!(cell < static_cast<float>(last)))
            return direct(last);
        const int k = static_cast<int>(cell);

        const quint64 fk = range.getStart() + range.getStep() * static_cast<quint64>(k);
        const quint64 fk1 = range.getStart() + range.getStep() * static_cast<quint64>(k + 1);
        bool matched = false;
        int index = k;
        for (const quint64 split : no_interpolation) {
            if (split >= fk && split <= fk1) {
                matched = true;
                index = f <= static_cast<float>(split) ? k : k + 1;
            }
        }
        if (matched)
            return direct(index);

        TCalibLookup lookup;
        lookup._kind = EKind::Interpolate;
        lookup._index = k;
        lookup._d = f - static_cast<float>(fk);
        lookup._e = fst - lookup._d;
        lookup._step = fst;
        return lookup;
    }
    if (f >= fe)
        return direct(last);
    if (f <= fs)
        return direct(0);
    return TCalibLookup(); // f is NaN
}

std::complex<float> TCalibLookup::valueIn(const std::complex<float>* values) const
{
    switch (_kind) {
    case EKind::Direct:
        return values[_index];
    case EKind::Interpolate: {
        const std::complex<float> lo = values[_index];
        const std::complex<float> hi = values[_index + 1];
        return {(hi.real() * _d + lo.real() * _e) / _step, (hi.imag() * _d + lo.imag() * _e) / _step};
    }
    case EKind::Zero:
        break;
    }
    return {0.0f, 0.0f};
}

} // namespace ZData
