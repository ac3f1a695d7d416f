/*
 * Builds the two-port loss option page and hands the page name unchanged to the shared loss
 * template.
 */
#include "ui/controllers/HX/pccharts/HXChartsLossPage.h"

#include "charts/HX/ZHXChartConfig.h"
#include "charts/HX/ZHXChartView.h"

namespace Ui::HX::PgCharts_Page {

HXChartsLossPage::HXChartsLossPage(::MainWindow* main_window, const QString& page_name)
    : TChartsLossPage(main_window, page_name)
{
}

HXChartsLossPage::~HXChartsLossPage() = default;

} // namespace Ui::HX::PgCharts_Page
