#include "charts/KMO/KMOHoldCurves.h"

#include <cmath>
#include <limits>

namespace ZChart::KMO {

namespace {

// Added per point index to x, as on the scan series.
constexpr double KMO_AVERAGE_X_STEP = 1e-9;
constexpr quint8 KMO_CUSTOM_SCHEME = 4;

const QColor KMO_HOLD_COLORS[] = {QColor(0x0A, 0xBA, 0xB5), QColor(0xFF, 0xAC, 0xAA),
                                  QColor(0xFF, 0xFB, 0x6E), QColor(0xC4, 0xA5, 0xFF)};

} // namespace

const QColor KMOHoldCurves::AVERAGE_COLOR = QColor(0x38, 0xAD, 0x6B);

void KMOHoldCurves::minHold(const QVector<ZData::KMO::DS::KMOScanPoint>& points, bool refresh_flag)
{
    extremeHold(points, refresh_flag, false);
}

void KMOHoldCurves::maxHold(const QVector<ZData::KMO::DS::KMOScanPoint>& points, bool refresh_flag)
{
    extremeHold(points, refresh_flag, true);
}

void KMOHoldCurves::extremeHold(const QVector<ZData::KMO::DS::KMOScanPoint>& points, bool refresh_flag,
                                bool is_max)
{
    if (refresh_flag != _remembered_refresh) {
        resetHoldData();
        _remembered_refresh = !_remembered_refresh;
    }
    // No level is this far out: an index still holding it has had no finite level yet.
    const double unset = is_max ? std::numeric_limits<double>::lowest() : std::numeric_limits<double>::max();
    if (_extremes.size() != points.size())
        _extremes.fill(QPointF(0.0, unset), points.size());
    for (int i = 0; i < points.size(); ++i) {
        const double level = double(points[i].level);
        // A level that is no number is no extreme; an infinite one would stick for good.
        if (!std::isfinite(level))
            continue;
        // Equal levels keep the stored point and its frequency.
        if (is_max ? level > _extremes[i].y() : level < _extremes[i].y())
            _extremes[i] = QPointF(double(points[i].freq), level);
    }
    _hold_points.clear();
    _hold_points.reserve(_extremes.size());
    for (const QPointF& extreme : qAsConst(_extremes))
        if (extreme.y() != unset)
            _hold_points.append(extreme);
    if (_hold_restart) {
        resetHoldData();
        _hold_restart = false;
    }
    storeShownPoints();
}

bool KMOHoldCurves::movingAverage(const QVector<ZData::KMO::DS::KMOScanPoint>& points, int window_idx)
{
    if (window_idx < 0 || window_idx >= WINDOW_COUNT)
        return false;
    const int window = WINDOWS[window_idx];
    if (window_idx != _window_idx) {
        _sums.clear();
        _counts.clear();
        _histories.clear();
        _window_idx = window_idx;
    }
    const int count = points.size();
    if (_sums.size() != count) {
        _sums.resize(count);
        _counts.resize(count);
        _histories.resize(count);
    }
    _hold_points.clear();
    _hold_points.reserve(count);
    for (int i = 0; i < count; ++i) {
        QQueue<double>& history = _histories[i];
        const double level = double(points[i].level);
        // A level that is no number is left out of the window: in the sum it would stay for good.
        if (std::isfinite(level)) {
            if (history.size() >= window)
                _sums[i] -= history.dequeue();
            history.enqueue(level);
            _sums[i] += level;
        }
        _counts[i] = history.size();
        // A point without any finite level yet has no average to show.
        if (_counts[i] < 1)
            continue;
        const double x = double(points[i].freq) + i * KMO_AVERAGE_X_STEP;
        _hold_points.append(QPointF(x, _sums[i] / _counts[i]));
    }
    storeShownPoints();
    return true;
}

void KMOHoldCurves::resetHoldData()
{
    _extremes.clear();
    _sums.clear();
    _counts.clear();
    _histories.clear();
    _hold_points.clear();
    _shown_points.clear();
}

void KMOHoldCurves::clearHoldPoints()
{
    _extremes.clear();
    _hold_points.clear();
    _shown_points.clear();
}

void KMOHoldCurves::storeShownPoints()
{
    _shown_points.clear();
    _shown_points.reserve(_hold_points.size());
    for (const QPointF& point : qAsConst(_hold_points))
        _shown_points.append({float(point.x()), float(point.y())});
}

void KMOHoldCurves::updateHoldColor(quint8 color_scheme, bool custom_enabled, const QColor& custom_color)
{
    if (color_scheme < KMO_CUSTOM_SCHEME)
        _hold_color = KMO_HOLD_COLORS[color_scheme];
    else if (color_scheme == KMO_CUSTOM_SCHEME && custom_enabled)
        _hold_color = custom_color;
}

} // namespace ZChart::KMO
