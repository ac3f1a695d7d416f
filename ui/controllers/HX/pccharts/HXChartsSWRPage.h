#pragma once

#include "ui/controllers/HX/pccharts/HXChartsBasePage.h"
#include "ui/controllers/abstract/TChartsSWRPage.h"

namespace Ui::HX::PgCharts_Page {

// The SWR limit line of the Smith, polar and SWR charts.
class HXChartsSWRPage : public Controller::Abstract::TChartsSWRPage<HXChartsBasePage> {
    Q_OBJECT

public:
    HXChartsSWRPage(::MainWindow* main_window, const QString& page_name);
    ~HXChartsSWRPage() override;
};

} // namespace Ui::HX::PgCharts_Page
