#pragma once

#include "ui/controllers/HX/pccharts/HXChartsBasePage.h"
#include "ui/controllers/abstract/TChartsGridPage.h"

namespace Ui::HX::PgCharts_Page {

// Grid step and reference level of the LIN_MAG or LOG_MAG chart.
class HXChartsGridPage : public Controller::Abstract::TChartsGridPage<HXChartsBasePage> {
    Q_OBJECT

public:
    HXChartsGridPage(::MainWindow* main_window, const QString& page_name);
    ~HXChartsGridPage() override;
};

} // namespace Ui::HX::PgCharts_Page
