#pragma once

#include "charts/TQ/ETQChartType.h"
#include "charts/TQ/ETQDTFDomain.h"
#include "charts/TQ/ETQLossType.h"
#include "charts/TQ/ZTQChartConfig.h"
#include "ui/controllers/abstract/TChartsBasePage.h"

namespace ZChart::TQ {
class ZTQChartView;
} // namespace ZChart::TQ

extern template class Controller::Abstract::TChartsBasePage<ZChart::TQ::ZTQChartView,
                                                            ZChart::TQ::ZTQChartConfig>;

namespace Ui::TQ::PgCharts_Page {

// Option page of one reflectometer chart type; this one serves the impedance types, which have no
// options. The specialised pages edit the selected view's chart configuration.
class TQChartsBasePage
    : public Controller::Abstract::TChartsBasePage<ZChart::TQ::ZTQChartView, ZChart::TQ::ZTQChartConfig> {
    Q_OBJECT

public:
    using ChartType = ZChart::TQ::ETQChartType;
    using DTFDomain = ZChart::TQ::ETQDTFDomain;
    using LossType = ZChart::TQ::ETQLossType;

    // page_name ends the tag: "TQCharts_Page::<page_name>".
    TQChartsBasePage(::MainWindow* main_window, const QString& page_name);
    ~TQChartsBasePage() override;

    // The LOG_MAG grid step takes whole decibels.
    static constexpr SpinRange logMagStepRange() { return {1.0, 50.0, 1.0, 0}; }
};

} // namespace Ui::TQ::PgCharts_Page
