#pragma once

#include "ui/controllers/TQ/pccharts/TQChartsBasePage.h"
#include "ui/controllers/abstract/TChartsLossPage.h"

namespace Ui::TQ::PgCharts_Page {

// Unit of the loss chart and its cable length.
class TQChartsLossPage : public Controller::Abstract::TChartsLossPage<TQChartsBasePage> {
    Q_OBJECT

public:
    TQChartsLossPage(::MainWindow* main_window, const QString& page_name);
    ~TQChartsLossPage() override;
};

} // namespace Ui::TQ::PgCharts_Page
