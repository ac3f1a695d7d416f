#pragma once

#include "charts/KMO/EKMOChartType.h"
#include "charts/KMO/EKMOMarkType.h"
#include "core/common/IComponentSettings.h"

#include <QObject>
#include <QVector>

namespace ZChart::KMO {

// What one spectrum chart view shows: the chart type and the power axis limits, for normal operation
// (dBm) and for the tracking generator's S21 over a calibrated path (dB). The view writes the chart type
// itself; the limits are kept inside the view's settings group.
class ZKMOChartConfig : public QObject, public ZCore::IComponentSettings {
    Q_OBJECT
    Q_INTERFACES(ZCore::IComponentSettings)

public:
    static constexpr quint16 NO_CHART_TYPE = 0xFFFF;
    static constexpr double DEFAULT_POWER_AXIS_MIN = -135.0;
    static constexpr double DEFAULT_POWER_AXIS_MAX = 0.0;
    static constexpr double DEFAULT_S21_POWER_AXIS_MIN = -80.0;
    static constexpr double DEFAULT_S21_POWER_AXIS_MAX = 40.0;

    ZKMOChartConfig();
    ~ZKMOChartConfig() override;

    // The mark types a chart type offers; empty, with an assertion warning, for a type without any.
    static QVector<EKMOMarkType> getMarkTypes(EKMOChartType chart_type);

    // Plain store without a signal; the view checks the type first.
    quint16 getChartType() const { return _chart_type; }
    void setChartType(EKMOChartType chart_type) { _chart_type = quint16(chart_type); }

    double getPowerAxisMin() const { return _power_axis_min; }
    double getPowerAxisMax() const { return _power_axis_max; }
    double getS21PowerAxisMin() const { return _s21_power_axis_min; }
    double getS21PowerAxisMax() const { return _s21_power_axis_max; }
    // Without a signal: the charts page announces the change once it has set both.
    void setPowerAxisMin(double value) { _power_axis_min = value; }
    void setPowerAxisMax(double value) { _power_axis_max = value; }

    // Nothing: the defaults are the members' initial values.
    void generateDefaultSettings(ZCore::ZSettings* settings) override;
    // The four limits with their notes, into the group the view has opened.
    void saveSettings(ZCore::ZSettings* settings) override;
    // A missing or unreadable limit takes its default; then signalConfigChanged.
    void restoreSettings(ZCore::ZSettings* settings) override;

signals:
    void signalConfigChanged(ZChart::KMO::EKMOChartType chart_type);

private:
    quint16 _chart_type = NO_CHART_TYPE;
    double _power_axis_min = DEFAULT_POWER_AXIS_MIN;
    double _power_axis_max = DEFAULT_POWER_AXIS_MAX;
    double _s21_power_axis_min = DEFAULT_S21_POWER_AXIS_MIN;
    double _s21_power_axis_max = DEFAULT_S21_POWER_AXIS_MAX;
};

} // namespace ZChart::KMO
