/*
 * Only forwards main_window and page_name to the generic grid page template.
 */
#include "ui/controllers/TQ/pccharts/TQChartsGridPage.h"

#include "charts/TQ/ZTQChartConfig.h"

namespace Ui::TQ::PgCharts_Page {

TQChartsGridPage::TQChartsGridPage(::MainWindow* main_window, const QString& page_name)
    : TChartsGridPage(main_window, page_name)
{
}

TQChartsGridPage::~TQChartsGridPage() = default;

} // namespace Ui::TQ::PgCharts_Page
