#pragma once

// What the reflectometer chart tests share: the reflectometer data scan as the charts find it, and a
// stand-in for the chart view that lends the axes transformer and scan data processor its parts.
#include "charts/TQ/ITQChartHost.h"
#include "charts/TQ/ZTQChartConfig.h"
#include "core/configurator/AppConfigurator.h"
#include "core/configurator/ServicesRepo.h"
#include "core/services/TQ/STQDataScan.h"
#include "core/services/TQ/ds/TQRangeSliced.h"

#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <memory>

namespace TqsTest::TQCharts {

// The services repository and the configurator initialised (once per process) and the data scan's
// resources built.
inline ZData::TQ::STQDataScan& dataScan()
{
    static const bool initialised = [] {
        ServicesRepo::init();
        return ZCore::AppConfigurator::instance().init();
    }();
    Q_UNUSED(initialised);
    auto& scan = ZData::TQ::STQDataScan::instance();
    if (!scan.getRangeSliced())
        scan.loadResources();
    return scan;
}

// Without announcing it; the stop goes first so the start never passes it.
inline void setScanRange(double start_hz, double stop_hz, quint32 points)
{
    auto* range = dataScan().getRangeSliced();
    range->setStop(ZCore::TFrequency(stop_hz), false);
    range->setStart(ZCore::TFrequency(start_hz), false);
    range->setPoints(points, false);
}

// A loaded reflectometer chart view as its transformer and processor see it: a configuration, two value
// axes, the live series and the circular scale, each replaceable by the test.
class ChartHost : public ZChart::TQ::ITQChartHost {
public:
    ChartHost() : config(std::make_unique<ZChart::TQ::ZTQChartConfig>()) { axis_y->setTickCount(7); }

    ZChart::TQ::ZTQChartConfig* getConfig() const override { return config.get(); }
    quint16 getChartType() const override { return config ? config->getChartType() : 0xFFFF; }
    QtCharts::QValueAxis* getAxisX() const override { return axis_x.get(); }
    QtCharts::QValueAxis* getAxisY() const override { return axis_y.get(); }
    QtCharts::QLineSeries* getMainSeries() const override { return series.get(); }
    QSizeF getCircularScale() const override { return circular_scale; }

    std::unique_ptr<ZChart::TQ::ZTQChartConfig> config;
    std::unique_ptr<QtCharts::QValueAxis> axis_x = std::make_unique<QtCharts::QValueAxis>();
    std::unique_ptr<QtCharts::QValueAxis> axis_y = std::make_unique<QtCharts::QValueAxis>();
    std::unique_ptr<QtCharts::QLineSeries> series = std::make_unique<QtCharts::QLineSeries>();
    QSizeF circular_scale{1.25, 1.5};
};

} // namespace TqsTest::TQCharts
