#pragma once

#include "charts/HX/EHXChartType.h"
#include "charts/HX/EHXDTFDomain.h"
#include "charts/HX/EHXLossType.h"
#include "charts/HX/ZHXChartConfig.h"
#include "ui/controllers/abstract/TChartsBasePage.h"

namespace ZChart::HX {
class ZHXChartView;
} // namespace ZChart::HX

extern template class Controller::Abstract::TChartsBasePage<ZChart::HX::ZHXChartView,
                                                            ZChart::HX::ZHXChartConfig>;

namespace Ui::HX::PgCharts_Page {

// Option page of one two-port chart type; this one serves the types without options. The specialised
// pages edit the selected view's chart configuration.
class HXChartsBasePage
    : public Controller::Abstract::TChartsBasePage<ZChart::HX::ZHXChartView, ZChart::HX::ZHXChartConfig> {
    Q_OBJECT

public:
    using ChartType = ZChart::HX::EHXChartType;
    using DTFDomain = ZChart::HX::EHXDTFDomain;
    using LossType = ZChart::HX::EHXLossType;

    // page_name ends the tag: "HXCharts_Page::<page_name>".
    HXChartsBasePage(::MainWindow* main_window, const QString& page_name);
    ~HXChartsBasePage() override;

    // The LOG_MAG grid step takes quarters of a decibel.
    static constexpr SpinRange logMagStepRange() { return {0.01, 50.0, 0.25, 2}; }
};

} // namespace Ui::HX::PgCharts_Page
