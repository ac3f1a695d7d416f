/*
 * Sets the reflectometer base page under the generic distance-to-fault page template; the class
 * adds only a constructor and a destructor.
 */
#pragma once

#include "ui/controllers/TQ/pccharts/TQChartsBasePage.h"
#include "ui/controllers/abstract/TChartsDTFPage.h"

namespace Ui::TQ::PgCharts_Page {

// Window of the distance-to-fault chart.
class TQChartsDTFPage : public Controller::Abstract::TChartsDTFPage<TQChartsBasePage> {
    Q_OBJECT

public:
    TQChartsDTFPage(::MainWindow* main_window, const QString& page_name);
    ~TQChartsDTFPage() override;
};

} // namespace Ui::TQ::PgCharts_Page
