#pragma once

#include "charts/HX/EHXChartType.h"
#include "charts/HX/EHXDTFDomain.h"
#include "charts/HX/EHXLossType.h"
#include "charts/HX/ZHXChartConfig.h"
#include "ui/controllers/abstract/AChartsOptionPage.h"

#include <QPointer>

namespace ZChart::HX {
class ZHXChartView;
} // namespace ZChart::HX

namespace Ui::HX::PgCharts_Page {

// Option page of one two-port chart type; this one serves the types without options. The specialised
// pages edit the selected view's chart configuration.
class HXChartsBasePage : public Controller::Abstract::AChartsOptionPage {
    Q_OBJECT

public:
    using ChartType = ZChart::HX::EHXChartType;
    using DTFDomain = ZChart::HX::EHXDTFDomain;
    using LossType = ZChart::HX::EHXLossType;

    // page_name ends the tag: "HXCharts_Page::<page_name>".
    HXChartsBasePage(::MainWindow* main_window, const QString& page_name);
    ~HXChartsBasePage() override;

    // The view whose configuration the page edits; null until a two-port view is selected.
    ZChart::HX::ZHXChartView* chartView() const;
    // Back to no view, as before the first selection: the charts page unbinds its pages when it unloads.
    void unbindChartView();

    // The bound view's configuration; null without a view.
    ZChart::HX::ZHXChartConfig* chartConfig() const;
    // Sets the zoom of a bound view.
    void setViewZoomFactor(double zoom);
    // The LOG_MAG grid step takes quarters of a decibel.
    static constexpr SpinRange logMagStepRange() { return {0.01, 50.0, 0.25, 2}; }

protected:
    void bindSelectedChartView() override;

    QPointer<ZChart::HX::ZHXChartView> _chart_view;
};

} // namespace Ui::HX::PgCharts_Page
