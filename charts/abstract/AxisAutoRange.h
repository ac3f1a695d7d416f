#pragma once

#include <QPointF>
#include <QString>
#include <QVector>

namespace ZChart::Abstract {

// The automatic range of a value axis over measured points, shared by the chart views of every mode.
// Points that are not finite stay out of the range; a range too narrow to draw is widened around its
// centre; the tick labels get the decimals that set them apart, and none reads as a negative zero.
class AxisAutoRange {
public:
    // Ranges narrower than this part of |centre| are widened to it.
    static constexpr double RELATIVE_FLOOR = 1e-3;
    // The narrowest range at all, which holds for ranges around zero.
    static constexpr double ABSOLUTE_FLOOR = 1e-3;
    // More decimals than this set no labels apart that double precision could.
    static constexpr int MAX_DECIMALS = 12;

    // Smallest and largest finite y of the points; false when no y is finite.
    static bool finiteBoundsY(const QVector<QPointF>& points, double& lo, double& hi);
    // Widens [lo, hi] around its centre to the floors; false when the range cannot be finite.
    static bool widen(double& lo, double& hi);
    // The fewest decimals, min_decimals or more, that give the ticks labels that all differ. Where one
    // still reads "-0", the range moves by that rounding noise or the labels get more decimals.
    static int fitLabels(double& lo, double& hi, int ticks, int min_decimals);
    // Decimals of a printf label format: "%.3f" has 3, "%i" has 0.
    static int formatDecimals(const QString& format);
    // The fewest decimals, at most most_decimals, that write each of the evenly spaced ticks from lo to hi
    // within a thousandth of their step ("100" for 100.0000002, "0.25" for 0.25).
    static int tickDecimals(double lo, double hi, int ticks, int most_decimals);
    // What the axis prints at tick i of ticks over [lo, hi], as the axis spaces them.
    static double tickValue(double lo, double hi, int ticks, int i);
};

} // namespace ZChart::Abstract
