#pragma once

#include "ui/controllers/abstract/AChartsOptionPage.h"

#include <QPointer>

namespace ZChart::HX {
class ZHXChartView;
}

namespace Ui::HX::PgCharts_Page {

// Option page of one two-port chart type; this one serves the types without options. The specialised
// pages edit the selected view's chart configuration.
class HXChartsBasePage : public Controller::Abstract::AChartsOptionPage {
    Q_OBJECT

public:
    // page_name ends the tag: "HXCharts_Page::<page_name>".
    HXChartsBasePage(::MainWindow* main_window, const QString& page_name);
    ~HXChartsBasePage() override;

    // The view whose configuration the page edits; null until a two-port view is selected.
    ZChart::HX::ZHXChartView* chartView() const;
    // Back to no view, as before the first selection: the charts page unbinds its pages when it unloads.
    void unbindChartView();

protected:
    void bindSelectedChartView() override;

    QPointer<ZChart::HX::ZHXChartView> _chart_view;
};

} // namespace Ui::HX::PgCharts_Page
