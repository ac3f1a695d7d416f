#pragma once

#include "core/services/abstract/TScanPoint.h"

#include <QPointF>
#include <QVector>
#include <complex>
#include <utility>

namespace ZChart::Config {
struct ChartConfigBase;
class ConfigDTFWindow;
} // namespace ZChart::Config

namespace ZChart::Abstract {

// Per-point and whole-sweep conversions of the reflection coefficient that the chart types of the
// vector modes share; the modes' scan data processors put them in their tables.
class ChartConversions {
public:
    static constexpr int DTF_PEAKS = 10;
    // Smith and polar points stay inside this radius.
    static constexpr float CIRCLE_MAX_RADIUS = 0.99F;
    // Each DTF peak removes this part of the visible window on either side before the next search.
    static constexpr double PEAK_GUARD = 0.075;
    static constexpr double SUPPRESSED_Y = -999.0;

    // Into the record's [min, max]; the minimum wins over an inverted range and not-a-number.
    static double clampY(double y, const Config::ChartConfigBase& record);
    // 20 log10 m with the logarithm in single precision; no magnitude gives minus infinity, which the
    // clamp turns into the range's minimum rather than 0 dB (total reflection).
    static double logMagnitude(float m);
    // G limited to the circle of CIRCLE_MAX_RADIUS at its own angle; not-a-number gives the centre.
    static QPointF circular(const std::complex<float>& g);
    // (1 + m) / (1 - m); a magnitude of 1 or more (or not-a-number) gives the record's maximum.
    static double swr(float m, const Config::ChartConfigBase& record);
    // 10 log10 m in single precision, 0 without a magnitude; per metre of length when asked.
    static double loss(float m, bool per_metre, double length);

    // Inverse transform of the points' values, zero-padded to a power of two M and scaled by M / N:
    // x_n = (1/N) sum G_k e^(+2 pi i k n / M). The frequencies stay; added points are zero.
    static void transformDTF(QVector<ZData::TScanPoint>& points);
    // The transformed points as a curve in dB over the window's whole extent, clamped into the range.
    static void dtfCurve(const QVector<ZData::TScanPoint>& transformed, const Config::ConfigDTFWindow& window,
                         const Config::ChartConfigBase& range, QVector<QPointF>& out);
    // DTF_PEAKS indices into the curve, highest first, searched inside the visible window only; a
    // window the curve cannot be measured against gives zeros.
    static void findDTFPeaks(const QVector<QPointF>& points, const Config::ConfigDTFWindow& window,
                             QVector<int>& out);
    // Index of the first point with the smallest y and of the last point with the largest y; (0, 0) for
    // no points.
    static void findMinMaxByY(const QVector<QPointF>& points, std::pair<int, int>& out);
    // X in Hz becomes MHz plus 1e-9 per point index, so that points of equal frequency stay apart.
    static void toMegahertzX(QVector<QPointF>& points);
};

} // namespace ZChart::Abstract
