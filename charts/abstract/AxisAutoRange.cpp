/*
 * Derives a value axis range and its label decimals. The range is the span of the finite y values,
 * widened to a floor width around its centre. The labels get decimals for ticks spaced as
 * tickValue gives them. No function keeps state; fitLabels may shift the range, so its lo and hi
 * are in and out.
 */
#include "charts/abstract/AxisAutoRange.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace ZChart::Abstract {

namespace {

QString label(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

bool isNegativeZero(const QString& text)
{
    return text.startsWith(QLatin1Char('-')) && std::all_of(text.begin() + 1, text.end(), [](QChar c) {
               return c == QLatin1Char('0') || c == '.';
           });
}

} // namespace

// NaN and infinite y are skipped; lo and hi stay untouched when none is finite.
bool AxisAutoRange::finiteBoundsY(const QVector<QPointF>& points, double& lo, double& hi)
{
    bool found = false;
    for (const QPointF& point : points) {
        const double y = point.y();
        if (!std::isfinite(y))
            continue;
        // The first finite y seeds both bounds, so no sentinel value is needed.
        if (!found) {
            lo = y;
            hi = y;
            found = true;
        } else {
            lo = std::min(lo, y);
            hi = std::max(hi, y);
        }
    }
    return found;
}

bool AxisAutoRange::widen(double& lo, double& hi)
{
    // hi - lo can overflow: lo -1e308 and hi 1e308 give an infinite width.
    if (!std::isfinite(lo) || !std::isfinite(hi) || !std::isfinite(hi - lo))
        return false;
    // Halves are summed, not the sum halved, so large bounds cannot overflow.
    const double centre = lo / 2.0 + hi / 2.0;
    // lo = hi = 100 gives floor 0.1 and the range 99.95 to 100.05; lo = hi = 0 gives floor 0.001,
    // from -0.0005 to 0.0005. A reversed pair is also replaced: lo 3, hi 1 becomes 1.999 to 2.001.
    const double floor = std::max(RELATIVE_FLOOR * std::abs(centre), ABSOLUTE_FLOOR);
    if (hi - lo < floor) {
        lo = centre - floor / 2.0;
        hi = centre + floor / 2.0;
    }
    return std::isfinite(lo) && std::isfinite(hi) && lo < hi;
}

double AxisAutoRange::tickValue(double lo, double hi, int ticks, int i)
{
    // lo 0, hi 10, 5 ticks: tick 2 is 0 + 2 * 10 / 4 = 5.
    return ticks > 1 ? lo + (i * (hi - lo) / (ticks - 1)) : lo;
}

int AxisAutoRange::fitLabels(double& lo, double& hi, int ticks, int min_decimals)
{
    int decimals = std::clamp(min_decimals, 0, MAX_DECIMALS);
    if (ticks < 2 || !(lo < hi))
        return decimals;
    // Each pass either settles, adds a decimal or removes one negative zero.
    for (int pass = 0; pass < 2 * (MAX_DECIMALS + ticks); ++pass) {
        QSet<QString> seen;
        bool changed = false;
        // The pass stops at its first change, so the next pass labels every tick anew.
        for (int i = 0; i < ticks && !changed; ++i) {
            const double value = tickValue(lo, hi, ticks, i);
            const QString text = label(value, decimals);
            if (isNegativeZero(text)) {
                // A tick meant to be zero lands a rounding error below it: the range moves up by that
                // much and a hair more, which no label shows.
                if (std::abs(value) <= (hi - lo) * 1e-6) {
                    // Over a width of 2, a tick at -1e-15 moves to about 2e-9, which prints as
                    // zero without a sign.
                    const double shift = -value + (hi - lo) * 1e-9;
                    lo += shift;
                    hi += shift;
                    changed = true;
                } else if (decimals < MAX_DECIMALS) {
                    // A truly negative tick such as -0.004 at 2 decimals reads "-0.00" and gets a
                    // third decimal.
                    ++decimals;
                    changed = true;
                }
            } else if (seen.contains(text) && decimals < MAX_DECIMALS) {
                // Ticks 0, 0.4 and 0.8 at 0 decimals read "0", "0", "1"; 1 decimal sets them
                // apart.
                ++decimals;
                changed = true;
            }
            seen.insert(text);
        }
        // No change: every label differs and none reads as a negative zero, or MAX_DECIMALS was
        // reached.
        if (!changed)
            break;
    }
    return decimals;
}

int AxisAutoRange::formatDecimals(const QString& format)
{
    // The precision follows the flags and width: "%8.2e" gives 2.
    static const QRegularExpression precision(QStringLiteral("%[^a-zA-Z%]*\\.(\\d+)[fFeEgG]"));
    const QRegularExpressionMatch match = precision.match(format);
    return match.hasMatch() ? std::min(match.captured(1).toInt(), MAX_DECIMALS) : 0;
}

int AxisAutoRange::tickDecimals(double lo, double hi, int ticks, int most_decimals)
{
    const int most = std::clamp(most_decimals, 0, MAX_DECIMALS);
    if (ticks < 2 || !std::isfinite(lo) || !std::isfinite(hi) || !(lo < hi))
        return most;
    // A thousandth of the step: the noise of a range's end (the sweep's tiny offset of its stop) stays
    // below it, and labels this close to their ticks are all different.
    const double tolerance = (hi - lo) / (ticks - 1) * 1e-3;
    int decimals = 0;
    // Decimals only grow from tick to tick, so the result is what the most demanding tick needs.
    for (int i = 0; i < ticks && decimals < most; ++i) {
        const double value = tickValue(lo, hi, ticks, i);
        while (decimals < most) {
            const double scale = std::pow(10.0, decimals);
            // Over 0 to 1 with 5 ticks, 0.25 misses at 0 and 1 decimals and fits at 2, giving 2.
            if (std::abs(value * scale - std::round(value * scale)) <= tolerance * scale)
                break;
            ++decimals;
        }
    }
    return decimals;
}

} // namespace ZChart::Abstract
