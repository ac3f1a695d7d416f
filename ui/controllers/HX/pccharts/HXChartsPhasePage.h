#pragma once

#include "ui/controllers/HX/pccharts/HXChartsBasePage.h"
#include "ui/controllers/abstract/TChartsPhasePage.h"

namespace Ui::HX::PgCharts_Page {

// Grid step and reference level of the phase chart.
class HXChartsPhasePage : public Controller::Abstract::TChartsPhasePage<HXChartsBasePage> {
    Q_OBJECT

public:
    HXChartsPhasePage(::MainWindow* main_window, const QString& page_name);
    ~HXChartsPhasePage() override;
};

} // namespace Ui::HX::PgCharts_Page
