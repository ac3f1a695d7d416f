/*
 * Reads a holder mark's points from the curve the view last drew, not from a service, so every
 * query follows what is on screen. The count, the indexes and the range are taken from that curve
 * on each call. An empty curve or a missing view gives zero points, a default point and a range
 * from 0 to 0.
 */
#include "charts/KMO/marks/SKMOMarkSourceTraceHolder.h"

#include "charts/KMO/ZKMOChartView.h"

#include <algorithm>
#include <climits>

namespace ZChart::KMO::MarkSource {

namespace {

// A static empty curve gives the conditional in pointAt something to bind its reference to when
// there is no view.
const QVector<QPair<float, float>>& emptyCurve()
{
    static const QVector<QPair<float, float>> empty;
    return empty;
}

} // namespace

ZData::KMO::DS::KMOScanPoint SKMOMarkSourceTraceHolder::pointAt(int index) const
{
    const auto& curve = _chart_view ? _chart_view->getShownPoints() : emptyCurve();
    if (curve.isEmpty())
        return {};
    // The empty check above guarantees size - 1 is at least 0. Out-of-range indexes clamp to the
    // ends: with 5 points, -3 reads point 0 and 9 reads point 4.
    const auto& point = curve.at(std::clamp(index, 0, int(curve.size()) - 1));
    return {point.first, point.second};
}

bool SKMOMarkSourceTraceHolder::hasPoint(int index) const
{
    // Unlike pointAt, there is no clamping: only indexes inside the current curve count.
    return index >= 0 && index < pointCount();
}

QPointF SKMOMarkSourceTraceHolder::chartPointAt(int index) const
{
    // An empty curve returns the origin before pointAt is asked.
    if (pointCount() == 0)
        return QPointF(0.0, 0.0);
    const ZData::KMO::DS::KMOScanPoint point = pointAt(index);
    return QPointF(double(point.freq), double(point.level));
}

double SKMOMarkSourceTraceHolder::rangeStart() const
{
    return pointCount() > 0 ? double(pointAt(0).freq) : 0.0;
}

double SKMOMarkSourceTraceHolder::rangeStop() const
{
    // INT_MAX clamps to the last point, so the stop is the last drawn frequency.
    return pointCount() > 0 ? double(pointAt(INT_MAX).freq) : 0.0;
}

int SKMOMarkSourceTraceHolder::pointCount() const
{
    return _chart_view ? _chart_view->getShownPoints().size() : 0;
}

} // namespace ZChart::KMO::MarkSource
