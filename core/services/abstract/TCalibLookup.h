#pragma once

#include "core/services/abstract/TCalibGrid.h"
#include "core/services/abstract/TScanRange.h"

#include <QVector>
#include <algorithm>
#include <complex>

namespace ZData {

// Where the value of a calibrated array lies for one scan frequency: one stored point, a linear
// blend of two neighbours, or nothing. Found once per point and applied to every array of the
// range (open, short and load share one cell).
class TCalibLookup {
public:
    // f: the scan frequency of point i of the grid. capacity: points an array holds; ranges longer
    // than that are only read up to it. no_interpolation: frequencies (Hz) across which two
    // neighbouring calibration points are never blended.
    static TCalibLookup at(float f, int i, const TScanRange& range, const TCalibGrid& grid,
                           const QVector<quint64>& no_interpolation, int capacity);

    // Runs visit(i, f, lookup) for the points start_idx .. start_idx + length - 1 of a vector of size
    // points, each at its frequency on the grid. Nothing when the range is empty.
    template <typename TVisit>
    static void forEachPoint(const TScanRange& range, const TCalibGrid& grid,
                             const QVector<quint64>& no_interpolation, int capacity, int size,
                             quint16 start_idx, quint16 length, TVisit visit)
    {
        if (range.isEmpty())
            return;
        const int end = std::min(int(start_idx) + int(length), size);
        for (int i = start_idx; i < end; ++i) {
            const float f = grid.frequencyAt(i);
            visit(i, f, at(f, i, range, grid, no_interpolation, capacity));
        }
    }

    std::complex<float> valueIn(const std::complex<float>* values) const;

    bool isInterpolated() const { return _kind == EKind::Interpolate; }
    bool isZero() const { return _kind == EKind::Zero; }
    // The stored point, or the lower neighbour of a blend.
    int index() const { return _index; }

private:
    enum class EKind { Zero, Direct, Interpolate };

    static TCalibLookup direct(int index);

    EKind _kind = EKind::Zero;
    int _index = 0;
    float _d = 0.0f;    // distance from the lower neighbour
    float _e = 0.0f;    // distance to the upper neighbour
    float _step = 0.0f; // distance of the neighbours
};

} // namespace ZData
