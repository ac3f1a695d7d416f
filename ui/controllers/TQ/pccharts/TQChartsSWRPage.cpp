/*
 * Only forwards main_window and page_name to the generic SWR page template.
 */
#include "ui/controllers/TQ/pccharts/TQChartsSWRPage.h"

#include "charts/TQ/ZTQChartConfig.h"

namespace Ui::TQ::PgCharts_Page {

TQChartsSWRPage::TQChartsSWRPage(::MainWindow* main_window, const QString& page_name)
    : TChartsSWRPage(main_window, page_name)
{
}

TQChartsSWRPage::~TQChartsSWRPage() = default;

} // namespace Ui::TQ::PgCharts_Page
