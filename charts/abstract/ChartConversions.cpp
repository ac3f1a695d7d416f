/*
 * Turns reflection coefficients into chart values. The per-point scalings (dB, SWR, loss, circle
 * positions) end in the record's range clamp. The DTF steps run in order: transformDTF replaces
 * the sweep by its inverse transform, dtfCurve turns that into a dB curve over the window's
 * extent, and findDTFPeaks and findMinMaxByY pick indices from that curve.
 */
#include "charts/abstract/ChartConversions.h"

#include "charts/abstract/Reflection.h"
#include "charts/abstract/config/ChartConfigBase.h"
#include "charts/abstract/config/ConfigDTFWindow.h"
#include "core/common/modules/ZMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ZChart::Abstract {

double ChartConversions::clampY(double y, const Config::ChartConfigBase& record)
{
    double min = 0.0;
    double max = 0.0;
    record.getRange(min, max);
    // A not-a-number y fails this comparison and so yields min. With [-60, 0], y = 5 gives 0 and y
    // = -80 gives -60.
    if (!(y >= min))
        return min;
    return y > max ? max : y;
}

double ChartConversions::logMagnitude(float m)
{
    // Example: m = 0.1 gives -20 dB. Zero, negative and not-a-number m all give minus infinity.
    return m > 0.0F ? 20.0 * double(std::log10(m)) : -std::numeric_limits<double>::infinity();
}

QPointF ChartConversions::circular(const std::complex<float>& g)
{
    const float m = Reflection::magnitude(g);
    // A not-a-number magnitude fails m >= 0 and gives radius 0; m = 1.2 is cut to 0.99.
    const float r = m >= 0.0F ? std::min(m, CIRCLE_MAX_RADIUS) : 0.0F;
    float a = float(std::atan2(g.imag(), g.real()));
    if (std::isnan(a))
        a = 0.0F;
    return {double(r * std::cos(a)), double(r * std::sin(a))};
}

double ChartConversions::swr(float m, const Config::ChartConfigBase& record)
{
    // m = 0.5 gives 1.5 / 0.5 = 3. Not-a-number fails m < 1 and takes the maximum, which the clamp
    // then keeps.
    const double ratio = m < 1.0F ? (1.0 + double(m)) / (1.0 - double(m)) : record.max;
    return clampY(ratio, record);
}

double ChartConversions::loss(float m, bool per_metre, double length)
{
    const double db = m > 0.0F ? double(10.0F * std::log10(m)) : 0.0;
    return per_metre ? db / length : db;
}

void ChartConversions::transformDTF(QVector<ZData::TScanPoint>& points)
{
    const int n = points.size();
    if (n == 0)
        return;
    QVector<std::complex<float>> samples(n);
    for (int k = 0; k < n; ++k)
        samples[k] = points[k].value;
    // The transform may grow samples, so its new size m, not n, sets the output length.
    ZCore::UtilityModules::ZMath::inverseFFT(samples, true);
    const int m = samples.size();
    // Undoes the dilution of the zero padding.
    const float scale = float(m) / float(n);
    // Example: 600 points padded to 1024 are scaled by about 1.707, and the 424 added points get
    // frequency 0 below.
    points.resize(m);
    for (int i = 0; i < m; ++i) {
        if (i >= n)
            points[i].frequency = 0;
        points[i].value = samples[i] * scale;
    }
}

void ChartConversions::dtfCurve(const QVector<ZData::TScanPoint>& transformed,
                                const Config::ConfigDTFWindow& window, const Config::ChartConfigBase& range,
                                QVector<QPointF>& out)
{
    const int m = transformed.size();
    out.resize(m);
    if (m == 0)
        return;
    // Example: a max range of 100 over 1024 points puts the points about 0.0977 apart.
    const double step = window.getMaxRange() / m;
    for (int i = 0; i < m; ++i) {
        const float magnitude = Reflection::magnitude(transformed[i].value);
        const double y = magnitude > 0.0F ? double(20.0F * std::log10(magnitude))
                                          : -std::numeric_limits<double>::infinity();
        out[i] = QPointF(i * step, clampY(y, range));
    }
}

void ChartConversions::findDTFPeaks(const QVector<QPointF>& points, const Config::ConfigDTFWindow& window,
                                    QVector<int>& out)
{
    out.fill(0, DTF_PEAKS);
    if (points.isEmpty())
        return;
    const double step = window.getMaxRange() / points.size();
    // Limits still 0 (no range yet): there is no window to search.
    if (!std::isfinite(step) || !(step > 0.0))
        return;
    // Window start and span become point counts, truncated and then clamped into the curve. The
    // copy below can still be shorter than len when the window runs past the end.
    const double first_real = std::trunc(window.getStart() / step);
    const double len_real = std::trunc(window.getSpan() / step);
    if (!std::isfinite(first_real) || !std::isfinite(len_real))
        return;
    const int first = int(std::clamp(first_real, 0.0, double(points.size())));
    const int len = int(std::clamp(len_real, 0.0, double(points.size())));
    // Example: a 200-point window gives a guard of 15, so each peak blanks 31 points.
    const int guard = int(std::trunc(len * PEAK_GUARD));

    QVector<QPointF> found = points.mid(first, len);
    const int copied = found.size();
    const auto bound = [copied](int v) { return std::max(0, std::min(copied, v)); };
    for (int k = 0; k < DTF_PEAKS; ++k) {
        const auto highest = std::max_element(
            found.cbegin(), found.cend(), [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
        // Ties go to the earliest point. An empty copy reports the window's first index for every
        // peak.
        const int idx = copied > 0 ? int(highest - found.cbegin()) : 0;
        out[k] = idx + first;
        // Blanked points sit at SUPPRESSED_Y, so the next search moves on to the highest point
        // that remains.
        for (int i = bound(idx - guard); i < bound(idx + guard + 1); ++i)
            found[i] = QPointF(0.0, SUPPRESSED_Y);
    }
}

void ChartConversions::findMinMaxByY(const QVector<QPointF>& points, std::pair<int, int>& out)
{
    if (points.isEmpty()) {
        out = {0, 0};
        return;
    }
    const auto [lowest, highest] = std::minmax_element(
        points.cbegin(), points.cend(), [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
    out = {int(lowest - points.cbegin()), int(highest - points.cbegin())};
}

void ChartConversions::toMegahertzX(QVector<QPointF>& points)
{
    for (int k = 0; k < points.size(); ++k)
        points[k].setX(points[k].x() / 1e6 + k * 1e-9);
}

} // namespace ZChart::Abstract
