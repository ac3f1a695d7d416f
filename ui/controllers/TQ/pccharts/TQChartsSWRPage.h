#pragma once

#include "ui/controllers/TQ/pccharts/TQChartsBasePage.h"
#include "ui/controllers/abstract/TChartsSWRPage.h"

namespace Ui::TQ::PgCharts_Page {

// The SWR limit line of the Smith, polar and SWR charts.
class TQChartsSWRPage : public Controller::Abstract::TChartsSWRPage<TQChartsBasePage> {
    Q_OBJECT

public:
    TQChartsSWRPage(::MainWindow* main_window, const QString& page_name);
    ~TQChartsSWRPage() override;
};

} // namespace Ui::TQ::PgCharts_Page
