/*
 * Builds the two-port Smith and polar option page; the shared circular template, layered on the
 * SWR page, receives the page name unchanged.
 */
#include "ui/controllers/HX/pccharts/HXChartsSWRCircularPage.h"

#include "charts/HX/ZHXChartConfig.h"
#include "charts/HX/ZHXChartView.h"

namespace Ui::HX::PgCharts_Page {

HXChartsSWRCircularPage::HXChartsSWRCircularPage(::MainWindow* main_window, const QString& page_name)
    : TChartsSWRCircularPage(main_window, page_name)
{
}

HXChartsSWRCircularPage::~HXChartsSWRCircularPage() = default;

} // namespace Ui::HX::PgCharts_Page
