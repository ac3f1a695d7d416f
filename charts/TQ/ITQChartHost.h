#pragma once

#include <QSizeF>
#include <QtGlobal>

namespace QtCharts {
class QLineSeries;
class QValueAxis;
} // namespace QtCharts

namespace ZChart::TQ {

class ZTQChartConfig;

// What a reflectometer chart view lends its axes transformer and scan data processor.
class ITQChartHost {
public:
    virtual ~ITQChartHost() = default;

    // Exists while the view's resources are loaded.
    virtual ZTQChartConfig* getConfig() const = 0;
    // The configuration's chart type; 0xFFFF without a configuration.
    virtual quint16 getChartType() const = 0;
    virtual QtCharts::QValueAxis* getAxisX() const = 0;
    virtual QtCharts::QValueAxis* getAxisY() const = 0;
    // The series of the live sweep.
    virtual QtCharts::QLineSeries* getMainSeries() const = 0;
    // Plot-area size over the side of the drawn Smith or polar background.
    virtual QSizeF getCircularScale() const = 0;
};

} // namespace ZChart::TQ
