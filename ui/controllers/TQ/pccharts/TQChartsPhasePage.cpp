/*
 * Only forwards main_window and page_name to the generic phase page template.
 */
#include "ui/controllers/TQ/pccharts/TQChartsPhasePage.h"

#include "charts/TQ/ZTQChartConfig.h"

namespace Ui::TQ::PgCharts_Page {

TQChartsPhasePage::TQChartsPhasePage(::MainWindow* main_window, const QString& page_name)
    : TChartsPhasePage(main_window, page_name)
{
}

TQChartsPhasePage::~TQChartsPhasePage() = default;

} // namespace Ui::TQ::PgCharts_Page
