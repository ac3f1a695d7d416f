#pragma once

#include "charts/TQ/ETQChartType.h"
#include "charts/TQ/ETQDTFDomain.h"
#include "charts/TQ/ETQLossType.h"
#include "charts/TQ/ZTQChartConfig.h"
#include "ui/controllers/abstract/AChartsOptionPage.h"

#include <QPointer>

namespace ZChart::TQ {
class ZTQChartView;
}

namespace Ui::TQ::PgCharts_Page {

// Option page of one reflectometer chart type; this one serves the impedance types, which have no
// options. The specialised pages edit the selected view's chart configuration.
class TQChartsBasePage : public Controller::Abstract::AChartsOptionPage {
    Q_OBJECT

public:
    using ChartType = ZChart::TQ::ETQChartType;
    using DTFDomain = ZChart::TQ::ETQDTFDomain;
    using LossType = ZChart::TQ::ETQLossType;

    // page_name ends the tag: "TQCharts_Page::<page_name>".
    TQChartsBasePage(::MainWindow* main_window, const QString& page_name);
    ~TQChartsBasePage() override;

    // The view whose configuration the page edits; null until a reflectometer view is selected.
    ZChart::TQ::ZTQChartView* chartView() const;
    // Back to no view, as before the first selection: the charts page unbinds its pages when it unloads.
    void unbindChartView();

    // The bound view's configuration; null without a view.
    ZChart::TQ::ZTQChartConfig* chartConfig() const;
    // Sets the zoom of a bound Smith or polar view.
    void setViewZoomFactor(double zoom);
    // The LOG_MAG grid step takes whole decibels.
    static constexpr SpinRange logMagStepRange() { return {1.0, 50.0, 1.0, 0}; }

protected:
    void bindSelectedChartView() override;

    QPointer<ZChart::TQ::ZTQChartView> _chart_view;
};

} // namespace Ui::TQ::PgCharts_Page
