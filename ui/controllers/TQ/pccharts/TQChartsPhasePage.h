#pragma once

#include "ui/controllers/TQ/pccharts/TQChartsBasePage.h"
#include "ui/controllers/abstract/TChartsPhasePage.h"

namespace Ui::TQ::PgCharts_Page {

// Grid step and reference level of the phase chart.
class TQChartsPhasePage : public Controller::Abstract::TChartsPhasePage<TQChartsBasePage> {
    Q_OBJECT

public:
    TQChartsPhasePage(::MainWindow* main_window, const QString& page_name);
    ~TQChartsPhasePage() override;
};

} // namespace Ui::TQ::PgCharts_Page
