#include "ui/controllers/TQ/pccharts/TQChartsBasePage.h"

#include "charts/TQ/ZTQChartConfig.h"
#include "charts/TQ/ZTQChartView.h"
#include "ui/forms/MainWindow.h"

namespace Ui::TQ::PgCharts_Page {

TQChartsBasePage::TQChartsBasePage(::MainWindow* main_window, const QString& page_name)
    : AChartsOptionPage(main_window, QStringLiteral("TQCharts_Page::") + page_name)
{
}

TQChartsBasePage::~TQChartsBasePage() = default;

ZChart::TQ::ZTQChartView* TQChartsBasePage::chartView() const
{
    return _chart_view;
}

ZChart::TQ::ZTQChartConfig* TQChartsBasePage::chartConfig() const
{
    return _chart_view ? _chart_view->getConfig() : nullptr;
}

void TQChartsBasePage::setViewZoomFactor(double zoom)
{
    if (_chart_view)
        _chart_view->setZoomFactor(zoom);
}

void TQChartsBasePage::bindSelectedChartView()
{
    // The page outlives the loads of its class: a view of another class, selected meanwhile, binds none.
    _chart_view = _main_window ? qobject_cast<ZChart::TQ::ZTQChartView*>(_main_window->getSelectedChartView())
                               : nullptr;
}

void TQChartsBasePage::unbindChartView()
{
    _chart_view = nullptr;
}

} // namespace Ui::TQ::PgCharts_Page
