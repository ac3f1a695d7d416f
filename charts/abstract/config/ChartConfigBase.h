#pragma once

#include <QString>

namespace ZChart::Config {

// Per-chart-type record of a chart configuration: its settings group name and the Y range last applied
// for the type (written by the axes transformer, read by the conversions to clamp).
struct ChartConfigBase {
    explicit ChartConfigBase(const QString& group_name) : name(group_name) {}
    virtual ~ChartConfigBase() = default;

    void getRange(double& out_min, double& out_max) const
    {
        out_min = min;
        out_max = max;
    }
    void setRange(double new_min, double new_max)
    {
        min = new_min;
        max = new_max;
    }

    QString name;
    double min = 0.0;
    double max = 0.0;
};

} // namespace ZChart::Config
