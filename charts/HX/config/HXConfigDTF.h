#pragma once

#include "charts/HX/config/HXConfigBase.h"
#include "core/common/IComponentSettings.h"

#include <QtGlobal>

namespace ZData::HX {
class SHXDataScan;
}

namespace ZChart::HX::Config {

// Window of the distance-to-fault chart. The window is kept in nanoseconds of round-trip time; the
// public operations speak in the units of the domain (ns for time, metres for distance). Its limits
// follow from the scan range: the sweep resolves at most (points - 1) / (2 * span) seconds along the line.
struct HXConfigDTF : public HXConfigBase, public ZCore::IComponentSettings {
    static constexpr double SPEED_OF_LIGHT = 299792458.0; // m/s
    static constexpr double DEFAULT_VELOCITY_FACTOR = 0.66;
    static constexpr double DEFAULT_STOP_NS = 1000.0;

    explicit HXConfigDTF(const QString& group_name);

    void saveSettings(ZCore::ZSettings* settings) override;
    void restoreSettings(ZCore::ZSettings* settings) override;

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

    // Limits from the data scan service's current range; nothing changes without a range or with a
    // zero span.
    void updateTimeLimits();
    // The whole resolvable window: start 0, stop and span the longest time.
    void resetToFullRange();

    ZData::HX::SHXDataScan* _hx_ds = nullptr;
    double min_time = 0.0; // s
    double max_time = 0.0; // s
    quint16 domain = 0;    // EHXDTFDomain
    double start = 0.0;    // ns
    double stop = 0.0;     // ns
    double center = 0.0;   // ns
    double span = 250.0;   // ns
    double velocity_factor = 1.0;

private:
    double maxNs() const { return max_time * 1e9; }
    double minNs() const { return min_time * 1e9; }
    double toDomainUnits(double ns) const;
    double toNs(double x) const;
    void setCenterNs(double x);
    void setSpanNs(double x);
};

} // namespace ZChart::HX::Config
