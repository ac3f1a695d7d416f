/*
 * Builds the two-port phase option page and hands the page name unchanged to the shared phase
 * template.
 */
#include "ui/controllers/HX/pccharts/HXChartsPhasePage.h"

#include "charts/HX/ZHXChartConfig.h"
#include "charts/HX/ZHXChartView.h"

namespace Ui::HX::PgCharts_Page {

HXChartsPhasePage::HXChartsPhasePage(::MainWindow* main_window, const QString& page_name)
    : TChartsPhasePage(main_window, page_name)
{
}

HXChartsPhasePage::~HXChartsPhasePage() = default;

} // namespace Ui::HX::PgCharts_Page
