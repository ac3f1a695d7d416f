/*
 * Builds the two-port grid option page; the shared grid template does the work and receives the
 * page name as given.
 */
#include "ui/controllers/HX/pccharts/HXChartsGridPage.h"

#include "charts/HX/ZHXChartConfig.h"
#include "charts/HX/ZHXChartView.h"

namespace Ui::HX::PgCharts_Page {

HXChartsGridPage::HXChartsGridPage(::MainWindow* main_window, const QString& page_name)
    : TChartsGridPage(main_window, page_name)
{
}

HXChartsGridPage::~HXChartsGridPage() = default;

} // namespace Ui::HX::PgCharts_Page
