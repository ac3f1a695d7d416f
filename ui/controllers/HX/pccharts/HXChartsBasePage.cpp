/*
 * Instantiates the shared charts option page once for the two-port view and config, and builds the
 * base page with its prefixed tag.
 */
#include "ui/controllers/HX/pccharts/HXChartsBasePage.h"

#include "charts/HX/ZHXChartConfig.h"
#include "charts/HX/ZHXChartView.h"

template class Controller::Abstract::TChartsBasePage<ZChart::HX::ZHXChartView, ZChart::HX::ZHXChartConfig>;

namespace Ui::HX::PgCharts_Page {

HXChartsBasePage::HXChartsBasePage(::MainWindow* main_window, const QString& page_name)
    : TChartsBasePage(main_window, QStringLiteral("HXCharts_Page::") + page_name)
{
}

HXChartsBasePage::~HXChartsBasePage() = default;

} // namespace Ui::HX::PgCharts_Page
