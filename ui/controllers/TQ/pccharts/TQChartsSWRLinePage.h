#pragma once

#include "ui/controllers/TQ/pccharts/TQChartsSWRPage.h"
#include "ui/controllers/abstract/TChartsSWRLinePage.h"

namespace Ui::TQ::PgCharts_Page {

// The SWR chart: limit line, grid step and reference level.
class TQChartsSWRLinePage : public Controller::Abstract::TChartsSWRLinePage<TQChartsSWRPage> {
    Q_OBJECT

public:
    TQChartsSWRLinePage(::MainWindow* main_window, const QString& page_name);
    ~TQChartsSWRLinePage() override;
};

} // namespace Ui::TQ::PgCharts_Page
