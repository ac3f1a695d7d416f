#pragma once

#include "core/managers/stm/ZSettings.h"

#include <QString>
#include <QtGlobal>

namespace ZData::DS {
class ARangeSliced;
}

namespace ZChart::Config {

// Window of a distance-to-fault chart. The window is kept in nanoseconds of time along the line; the
// public operations speak in the units of the domain (0: ns, 1: metres at the velocity factor). Its
// limits follow from the mode's scan range: the longest time is the resolved points over twice the span.
class ConfigDTFWindow {
public:
    static constexpr double SPEED_OF_LIGHT = 299792458.0; // m/s
    static constexpr double DEFAULT_VELOCITY_FACTOR = 0.66;
    static constexpr double DEFAULT_STOP_NS = 1000.0;

    // The sweep's N points resolve N - points_less bins: the two-port counts the N - 1 steps.
    explicit ConfigDTFWindow(double points_less) : _points_less(points_less) {}
    virtual ~ConfigDTFWindow() = default;

    quint16 getDomain() const { return domain; }
    void setDomain(quint16 new_domain) { domain = new_domain; }
    double getVelocityFactor() const { return velocity_factor; }
    void setVelocityFactor(double factor) { velocity_factor = factor; }

    double getStart() const { return toDomainUnits(start); }
    double getStop() const { return toDomainUnits(stop); }
    double getCenter() const { return toDomainUnits(center); }
    double getSpan() const { return toDomainUnits(span); }
    double getMaxRange() const { return toDomainUnits(maxNs()); }
    void getAxisLimits(double& lo, double& hi) const;
    void getStartLimits(double& lo, double& hi) const;
    void getSpanLimits(double& lo, double& hi) const;
    // The upper bound is (T - t) / 2, not T - t / 2: the window's centre stays in the first half.
    void getCenterLimits(double& lo, double& hi) const;

    void setStart(double x) { setStartNs(toNs(x)); }
    void setStop(double x) { setStopNs(toNs(x)); }
    void setCenter(double x) { setCenterNs(toNs(x)); }
    void setSpan(double x) { setSpanNs(toNs(x)); }
    void setStartNs(double x);
    void setStopNs(double x);

    // Limits from the mode's current scan range; nothing changes without a range or with a zero span.
    void updateTimeLimits();
    // The whole resolvable window: start 0, stop and span the longest time.
    void resetToRange();

    double min_time = 0.0; // s
    double max_time = 0.0; // s
    quint16 domain = 0;    // 0 time, 1 distance
    double start = 0.0;    // ns
    double stop = 0.0;     // ns
    double center = 0.0;   // ns
    double span = 250.0;   // ns
    double velocity_factor = 1.0;

protected:
    // The loaded data scan service's range; null without one.
    virtual const ZData::DS::ARangeSliced* scanRange() const = 0;
    void saveWindow(ZCore::ZSettings* settings, const QString& group) const;
    void restoreWindow(ZCore::ZSettings* settings, const QString& group);

private:
    double maxNs() const { return max_time * 1e9; }
    double minNs() const { return min_time * 1e9; }
    double toDomainUnits(double ns) const;
    double toNs(double x) const;
    void setCenterNs(double x);
    void setSpanNs(double x);

    double _points_less;
};

} // namespace ZChart::Config
