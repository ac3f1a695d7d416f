#pragma once

#include "ui/controllers/HX/pccharts/HXChartsSWRPage.h"
#include "ui/controllers/abstract/TChartsSWRCircularPage.h"

namespace Ui::HX::PgCharts_Page {

// The Smith and polar charts: SWR limit circle and zoom.
class HXChartsSWRCircularPage : public Controller::Abstract::TChartsSWRCircularPage<HXChartsSWRPage> {
    Q_OBJECT

public:
    HXChartsSWRCircularPage(::MainWindow* main_window, const QString& page_name);
    ~HXChartsSWRCircularPage() override;
};

} // namespace Ui::HX::PgCharts_Page
