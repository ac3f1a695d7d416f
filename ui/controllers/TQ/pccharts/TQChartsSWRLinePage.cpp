/*
 * Only forwards its arguments to the generic SWR line page template, here built on
 * TQChartsSWRPage.
 */
#include "ui/controllers/TQ/pccharts/TQChartsSWRLinePage.h"

#include "charts/TQ/ZTQChartConfig.h"

namespace Ui::TQ::PgCharts_Page {

TQChartsSWRLinePage::TQChartsSWRLinePage(::MainWindow* main_window, const QString& page_name)
    : TChartsSWRLinePage(main_window, page_name)
{
}

TQChartsSWRLinePage::~TQChartsSWRLinePage() = default;

} // namespace Ui::TQ::PgCharts_Page
