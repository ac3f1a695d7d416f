/*
 * Builds the two-port SWR line option page; the shared line template over the SWR page receives
 * the page name unchanged.
 */
#include "ui/controllers/HX/pccharts/HXChartsSWRLinePage.h"

#include "charts/HX/ZHXChartConfig.h"
#include "charts/HX/ZHXChartView.h"

namespace Ui::HX::PgCharts_Page {

HXChartsSWRLinePage::HXChartsSWRLinePage(::MainWindow* main_window, const QString& page_name)
    : TChartsSWRLinePage(main_window, page_name)
{
}

HXChartsSWRLinePage::~HXChartsSWRLinePage() = default;

} // namespace Ui::HX::PgCharts_Page
