#pragma once

// What the spectrum chart tests share: a stand-in for the spectrum chart view that lends the axes
// transformer and scan data processor its parts and the facts of the spectrum services it reads.
#include "charts/KMO/IKMOChartHost.h"
#include "charts/KMO/ZKMOChartConfig.h"
#include "core/services/kmo/ds/KMORangeSliced.h"

#include <QtCharts/QValueAxis>
#include <memory>

namespace TqsTest::KMOCharts {

// A loaded spectrum chart view at the upper left, showing the first range; every part can be replaced
// or dropped by the test.
class ChartHost : public ZChart::KMO::IKMOChartHost {
public:
    ChartHost() : config(std::make_unique<ZChart::KMO::ZKMOChartConfig>())
    {
        config->setChartType(ZChart::KMO::EKMOChartType::SPECTRUM);
    }

    ZChart::KMO::ZKMOChartConfig* getConfig() const override { return config.get(); }
    quint16 getChartType() const override
    {
        return config ? config->getChartType() : ZChart::KMO::ZKMOChartConfig::NO_CHART_TYPE;
    }
    QtCharts::QValueAxis* getAxisX() const override { return axis_x.get(); }
    QtCharts::QValueAxis* getAxisY() const override { return axis_y.get(); }
    ZData::KMO::EKMORangeNo getTargetScanRange() const override { return range->getRangeNo(); }
    bool hasDataScan() const override { return data_scan; }
    const ZData::DS::ARangeSliced* getTargetRangeSliced() const override { return range.get(); }
    std::optional<quint8> getGeneratorMode() const override { return generator_mode; }
    std::optional<bool> isCalibrated() const override { return calibrated; }

    // Without announcing it; the stop goes first so the start never passes it.
    void setRange(double start_hz, double stop_hz, quint32 points)
    {
        range->setStop(ZCore::TFrequency(stop_hz), false);
        range->setStart(ZCore::TFrequency(start_hz), false);
        range->setPoints(points, false);
    }

    std::unique_ptr<ZChart::KMO::ZKMOChartConfig> config;
    std::unique_ptr<QtCharts::QValueAxis> axis_x = std::make_unique<QtCharts::QValueAxis>();
    std::unique_ptr<QtCharts::QValueAxis> axis_y = std::make_unique<QtCharts::QValueAxis>();
    std::unique_ptr<ZData::KMO::DS::KMORangeSliced> range =
        std::make_unique<ZData::KMO::DS::KMORangeSliced>(ZData::KMO::EKMORangeNo::FIRST);
    // Without it, a test drops the range and the generator mode too, as the view has none then.
    bool data_scan = true;
    std::optional<quint8> generator_mode = quint8(0);
    std::optional<bool> calibrated = false;
};

} // namespace TqsTest::KMOCharts
