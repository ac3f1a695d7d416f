/*
 * Builds the two-port SWR option page and hands the page name unchanged to the shared SWR
 * template.
 */
#include "ui/controllers/HX/pccharts/HXChartsSWRPage.h"

#include "charts/HX/ZHXChartConfig.h"
#include "charts/HX/ZHXChartView.h"

namespace Ui::HX::PgCharts_Page {

HXChartsSWRPage::HXChartsSWRPage(::MainWindow* main_window, const QString& page_name)
    : TChartsSWRPage(main_window, page_name)
{
}

HXChartsSWRPage::~HXChartsSWRPage() = default;

} // namespace Ui::HX::PgCharts_Page
