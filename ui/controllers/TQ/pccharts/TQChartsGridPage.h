#pragma once

#include "ui/controllers/TQ/pccharts/TQChartsBasePage.h"
#include "ui/controllers/abstract/TChartsGridPage.h"

namespace Ui::TQ::PgCharts_Page {

// Grid step and reference level of the LIN_MAG or LOG_MAG chart.
class TQChartsGridPage : public Controller::Abstract::TChartsGridPage<TQChartsBasePage> {
    Q_OBJECT

public:
    TQChartsGridPage(::MainWindow* main_window, const QString& page_name);
    ~TQChartsGridPage() override;
};

} // namespace Ui::TQ::PgCharts_Page
