/*
 * Only forwards its arguments to the generic circular page template, which here sits on
 * TQChartsSWRPage.
 */
#include "ui/controllers/TQ/pccharts/TQChartsSWRCircularPage.h"

#include "charts/TQ/ZTQChartConfig.h"

namespace Ui::TQ::PgCharts_Page {

TQChartsSWRCircularPage::TQChartsSWRCircularPage(::MainWindow* main_window, const QString& page_name)
    : TChartsSWRCircularPage(main_window, page_name)
{
}

TQChartsSWRCircularPage::~TQChartsSWRCircularPage() = default;

} // namespace Ui::TQ::PgCharts_Page
