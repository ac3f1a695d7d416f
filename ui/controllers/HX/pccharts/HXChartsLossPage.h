#pragma once

#include "ui/controllers/HX/pccharts/HXChartsBasePage.h"
#include "ui/controllers/abstract/TChartsLossPage.h"

namespace Ui::HX::PgCharts_Page {

// Unit of the loss chart and its cable length.
class HXChartsLossPage : public Controller::Abstract::TChartsLossPage<HXChartsBasePage> {
    Q_OBJECT

public:
    HXChartsLossPage(::MainWindow* main_window, const QString& page_name);
    ~HXChartsLossPage() override;
};

} // namespace Ui::HX::PgCharts_Page
