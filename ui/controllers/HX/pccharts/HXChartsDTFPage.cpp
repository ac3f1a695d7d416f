/*
 * Builds the two-port distance-to-fault option page and passes the page name unchanged to the
 * shared template.
 */
#include "ui/controllers/HX/pccharts/HXChartsDTFPage.h"

#include "charts/HX/ZHXChartConfig.h"
#include "charts/HX/ZHXChartView.h"

namespace Ui::HX::PgCharts_Page {

HXChartsDTFPage::HXChartsDTFPage(::MainWindow* main_window, const QString& page_name)
    : TChartsDTFPage(main_window, page_name)
{
}

HXChartsDTFPage::~HXChartsDTFPage() = default;

} // namespace Ui::HX::PgCharts_Page
