#include "ui/controllers/HX/pccharts/HXChartsBasePage.h"

#include "charts/HX/ZHXChartConfig.h"
#include "charts/HX/ZHXChartView.h"
#include "ui/forms/MainWindow.h"

namespace Ui::HX::PgCharts_Page {

HXChartsBasePage::HXChartsBasePage(::MainWindow* main_window, const QString& page_name)
    : AChartsOptionPage(main_window, QStringLiteral("HXCharts_Page::") + page_name)
{
}

HXChartsBasePage::~HXChartsBasePage() = default;

ZChart::HX::ZHXChartView* HXChartsBasePage::chartView() const
{
    return _chart_view;
}

ZChart::HX::ZHXChartConfig* HXChartsBasePage::chartConfig() const
{
    return _chart_view ? _chart_view->getConfig() : nullptr;
}

void HXChartsBasePage::setViewZoomFactor(double zoom)
{
    if (_chart_view)
        _chart_view->setZoomFactor(zoom);
}

void HXChartsBasePage::bindSelectedChartView()
{
    // The page outlives the loads of its class: a view of another class, selected meanwhile, binds none.
    _chart_view = _main_window ? qobject_cast<ZChart::HX::ZHXChartView*>(_main_window->getSelectedChartView())
                               : nullptr;
}

void HXChartsBasePage::unbindChartView()
{
    _chart_view = nullptr;
}

} // namespace Ui::HX::PgCharts_Page
