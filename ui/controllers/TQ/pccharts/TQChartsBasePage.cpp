/*
 * Compiles TChartsBasePage once for the reflectometer view and configuration, to match the
 * header's extern declaration, and prefixes every page tag with "TQCharts_Page::".
 */
#include "ui/controllers/TQ/pccharts/TQChartsBasePage.h"

#include "charts/TQ/ZTQChartConfig.h"
#include "charts/TQ/ZTQChartView.h"

template class Controller::Abstract::TChartsBasePage<ZChart::TQ::ZTQChartView, ZChart::TQ::ZTQChartConfig>;

namespace Ui::TQ::PgCharts_Page {

TQChartsBasePage::TQChartsBasePage(::MainWindow* main_window, const QString& page_name)
    : TChartsBasePage(main_window, QStringLiteral("TQCharts_Page::") + page_name)
{
}

TQChartsBasePage::~TQChartsBasePage() = default;

} // namespace Ui::TQ::PgCharts_Page
