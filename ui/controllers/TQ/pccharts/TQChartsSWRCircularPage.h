#pragma once

#include "ui/controllers/TQ/pccharts/TQChartsSWRPage.h"
#include "ui/controllers/abstract/TChartsSWRCircularPage.h"

namespace Ui::TQ::PgCharts_Page {

// The Smith and polar charts: SWR limit circle and zoom.
class TQChartsSWRCircularPage : public Controller::Abstract::TChartsSWRCircularPage<TQChartsSWRPage> {
    Q_OBJECT

public:
    TQChartsSWRCircularPage(::MainWindow* main_window, const QString& page_name);
    ~TQChartsSWRCircularPage() override;
};

} // namespace Ui::TQ::PgCharts_Page
