/*
 * Does the arithmetic of the distance-to-fault window. The scan range sets the longest time T and
 * the shortest span t. Each setter clamps its input and then derives the other values among start,
 * stop, span and centre, keeping the window inside 0..T. Values are converted between nanoseconds
 * and the domain's units only at the public edge. The window is stored per group as domain, start,
 * stop and velocity factor, and a restore rebuilds the limits before it replays start and stop
 * through the setters.
 */
#include "charts/abstract/config/ConfigDTFWindow.h"

#include "charts/abstract/config/ConfigSettings.h"
#include "core/services/abstract/ds/ARangeSliced.h"

#include <algorithm>
#include <cmath>

namespace ZChart::Config {

namespace {

constexpr quint16 TIME = 0;
constexpr quint16 DISTANCE = 1;

const QString DOMAIN_KEY = QStringLiteral("domain");
const QString START_KEY = QStringLiteral("start");
const QString STOP_KEY = QStringLiteral("stop");
const QString VELOCITY_FACTOR_KEY = QStringLiteral("velocity_factor");

// The upper bound first, then the lower one: with hi < lo the lower bound wins.
double clampTo(double x, double lo, double hi)
{
    return std::max(lo, std::min(x, hi));
}

} // namespace

double ConfigDTFWindow::toDomainUnits(double ns) const
{
    // Metres at the velocity factor: factor 0.66 and 100 ns give 0.66 × 299792458 × 100e-9 ≈ 19.79
    // m.
    if (domain == DISTANCE)
        return velocity_factor * SPEED_OF_LIGHT * ns / 1e9;
    return ns;
}

double ConfigDTFWindow::toNs(double x) const
{
    if (domain != TIME)
        return x * 1e9 / (velocity_factor * SPEED_OF_LIGHT);
    return x;
}

void ConfigDTFWindow::getAxisLimits(double& lo, double& hi) const
{
    lo = 0.0;
    hi = toDomainUnits(maxNs());
}

void ConfigDTFWindow::getStartLimits(double& lo, double& hi) const
{
    lo = 0.0;
    // Start may go up to T - t, so a window of the shortest span still fits.
    hi = toDomainUnits(maxNs() - minNs());
}

void ConfigDTFWindow::getSpanLimits(double& lo, double& hi) const
{
    lo = toDomainUnits(minNs());
    hi = toDomainUnits(maxNs());
}

void ConfigDTFWindow::getCenterLimits(double& lo, double& hi) const
{
    lo = toDomainUnits(minNs() / 2.0);
    hi = toDomainUnits((maxNs() - minNs()) / 2.0);
}

void ConfigDTFWindow::updateTimeLimits()
{
    const ZData::DS::ARangeSliced* range = scanRange();
    if (!range || range->getSpan().hz() <= 0.0)
        return;
    const double f1 = range->getStartFreq().hz();
    const double f2 = range->getStopFreq().hz();
    // With 201 points, points_less 1 and a 1 GHz span: 200 / (2 × 1e9) s gives T = 100 ns and t =
    // 12.5 ns.
    const double points = double(range->getPoints()) - _points_less;
    // Halved to the time along the line, rounded down to 0.01 ns; the shortest window is an eighth of
    // it, rounded up.
    max_time = std::floor(points / (2.0 * (f2 - f1)) * 1e9 * 100.0) / 100.0 / 1e9;
    min_time = std::ceil(max_time * 0.125 * 1e9 * 100.0) / 100.0 / 1e9;
    const double t_max = maxNs();
    const double t_min = minNs();
    // Only span is pulled into range here; start, stop and centre keep their values until the next
    // setter runs.
    if (span < t_min)
        span = t_min;
    if (start + span > t_max)
        span = t_max - start;
}

void ConfigDTFWindow::resetToRange()
{
    updateTimeLimits();
    // Start goes first. setSpanNs then widens about the centre this leaves (at most T / 2), so the
    // window ends as start 0, stop T.
    setStartNs(0.0);
    setSpanNs(maxNs());
}

void ConfigDTFWindow::setStartNs(double x)
{
    const double t_max = maxNs();
    const double t_min = minNs();
    // With T 100 and t 12.5, a start of 95 becomes 87.5.
    start = clampTo(x, 0.0, t_max - t_min);
    // A stop behind the new start is carried along. Otherwise stop is kept, unless the span would
    // drop below t: start 50 with stop 55 gives span 12.5 and stop 62.5.
    if (stop < start) {
        // The window keeps its span as far as the range allows.
        stop = start + span;
        if (stop > t_max) {
            span = t_max - start;
            stop = t_max;
        }
    } else {
        span = std::max(stop - start, t_min);
        stop = start + span;
    }
    center = start + span / 2.0;
}

void ConfigDTFWindow::setStopNs(double x)
{
    const double t_max = maxNs();
    const double t_min = minNs();
    stop = clampTo(x, t_min, t_max);
    if (start >= stop) {
        const double kept_start = stop - span;
        // Keeping the span would push start below 0. Start 50, span 30 and a new stop of 20 give
        // kept_start -10, so the window becomes 0..20.
        if (kept_start < 0.0 || kept_start > t_max) {
            span = stop;
            start = 0.0;
            center = stop / 2.0;
        } else {
            start = kept_start;
            center = stop - span / 2.0;
        }
    } else {
        // Stop stays where it was asked; start moves back as needed to keep at least the shortest
        // span.
        span = std::max(stop - start, t_min);
        start = stop - span;
        center = stop - span / 2.0;
    }
}

void ConfigDTFWindow::setSpanNs(double x)
{
    const double t_max = maxNs();
    const double t_min = minNs();
    span = clampTo(x, t_min, t_max);
    // The span grows or shrinks about the current centre. When start would leave 0..T - t, the
    // window is pinned to start at 0.
    start = center - span / 2.0;
    if (start >= 0.0 && start <= t_max - t_min) {
        stop = center + span / 2.0;
        if (stop > t_max) {
            // A stop past T shifts the whole window left to end at T, keeping the new span.
            center = t_max - span / 2.0;
            start = t_max - span;
            stop = t_max;
        }
    } else {
        center = span / 2.0;
        start = 0.0;
        stop = span;
    }
}

void ConfigDTFWindow::setCenterNs(double x)
{
    const double t_max = maxNs();
    const double t_min = minNs();
    // The centre is bounded as getCenterLimits reports, by t / 2 and (T - t) / 2.
    center = clampTo(x, t_min / 2.0, (t_max - t_min) / 2.0);
    start = center - span / 2.0;
    if (start >= 0.0 && start <= t_max - t_min) {
        stop = center + span / 2.0;
        if (stop > t_max) {
            // Past T, the span narrows symmetrically about the centre until stop equals T.
            span = 2.0 * (t_max - center);
            start = center - span / 2.0;
            stop = center + span / 2.0;
        }
    } else {
        // When start would leave 0..T - t, the span becomes twice the centre, so start lands on 0.
        span = 2.0 * center;
        start = 0.0;
        stop = 2.0 * center;
    }
}

void ConfigDTFWindow::saveWindow(ZCore::ZSettings* settings, const QString& group) const
{
    writeGroup(settings, group, [&] {
        // Only start and stop are stored; a restore rebuilds span and centre from them.
        settings->setValue(DOMAIN_KEY, domain);
        settings->setValue(START_KEY, start);
        settings->setValue(STOP_KEY, stop);
        settings->setValue(VELOCITY_FACTOR_KEY, velocity_factor);
    });
}

void ConfigDTFWindow::restoreWindow(ZCore::ZSettings* settings, const QString& group)
{
    readGroup(settings, group, [&] {
        // Another domain or a velocity factor of 0 would turn every conversion of the window into
        // infinities; such values read as the defaults.
        domain = readKey<quint16>(settings, DOMAIN_KEY, TIME);
        if (domain != TIME && domain != DISTANCE)
            domain = TIME;
        velocity_factor = readKey<double>(settings, VELOCITY_FACTOR_KEY, DEFAULT_VELOCITY_FACTOR);
        if (!std::isfinite(velocity_factor) || velocity_factor <= 0.0)
            velocity_factor = DEFAULT_VELOCITY_FACTOR;
        // The limits must be current before the setters clamp. Start is set before stop, so
        // setStopNs derives the span from the restored start.
        updateTimeLimits();
        setStartNs(readKey<double>(settings, START_KEY, 0.0));
        setStopNs(readKey<double>(settings, STOP_KEY, DEFAULT_STOP_NS));
    });
}

} // namespace ZChart::Config
