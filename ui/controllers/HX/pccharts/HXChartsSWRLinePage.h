#pragma once

#include "ui/controllers/HX/pccharts/HXChartsSWRPage.h"
#include "ui/controllers/abstract/TChartsSWRLinePage.h"

namespace Ui::HX::PgCharts_Page {

// The SWR chart: limit line, grid step and reference level.
class HXChartsSWRLinePage : public Controller::Abstract::TChartsSWRLinePage<HXChartsSWRPage> {
    Q_OBJECT

public:
    HXChartsSWRLinePage(::MainWindow* main_window, const QString& page_name);
    ~HXChartsSWRLinePage() override;
};

} // namespace Ui::HX::PgCharts_Page
