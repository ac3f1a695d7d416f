/*
 * Declares the distance-to-fault option page as the shared DTF template laid over the two-port
 * base page, with no members of its own.
 */
#pragma once

#include "ui/controllers/HX/pccharts/HXChartsBasePage.h"
#include "ui/controllers/abstract/TChartsDTFPage.h"

namespace Ui::HX::PgCharts_Page {

// Window of the distance-to-fault chart.
class HXChartsDTFPage : public Controller::Abstract::TChartsDTFPage<HXChartsBasePage> {
    Q_OBJECT

public:
    HXChartsDTFPage(::MainWindow* main_window, const QString& page_name);
    ~HXChartsDTFPage() override;
};

} // namespace Ui::HX::PgCharts_Page
