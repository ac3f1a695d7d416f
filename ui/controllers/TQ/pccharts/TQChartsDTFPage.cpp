/*
 * Only forwards main_window and page_name to the generic distance-to-fault page template.
 */
#include "ui/controllers/TQ/pccharts/TQChartsDTFPage.h"

#include "charts/TQ/ZTQChartConfig.h"

namespace Ui::TQ::PgCharts_Page {

TQChartsDTFPage::TQChartsDTFPage(::MainWindow* main_window, const QString& page_name)
    : TChartsDTFPage(main_window, page_name)
{
}

TQChartsDTFPage::~TQChartsDTFPage() = default;

} // namespace Ui::TQ::PgCharts_Page
