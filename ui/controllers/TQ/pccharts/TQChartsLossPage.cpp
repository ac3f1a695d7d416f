/*
 * Only forwards main_window and page_name to the generic loss page template.
 */
#include "ui/controllers/TQ/pccharts/TQChartsLossPage.h"

#include "charts/TQ/ZTQChartConfig.h"

namespace Ui::TQ::PgCharts_Page {

TQChartsLossPage::TQChartsLossPage(::MainWindow* main_window, const QString& page_name)
    : TChartsLossPage(main_window, page_name)
{
}

TQChartsLossPage::~TQChartsLossPage() = default;

} // namespace Ui::TQ::PgCharts_Page
