#include "ui/controllers/TQ/pccharts/TQChartsBasePage.h"

#include "charts/TQ/ITQChartHost.h"
#include "charts/TQ/ZTQChartConfig.h"
#include "charts/abstract/AChartView.h"
#include "ui/forms/MainWindow.h"

namespace Ui::TQ::PgCharts_Page {

using ZChart::TQ::ZTQChartConfig;

namespace {

ZChart::TQ::ITQChartHost* host(ZChart::Abstract::AChartView* view)
{
    return dynamic_cast<ZChart::TQ::ITQChartHost*>(view);
}

} // namespace

TQChartsBasePage::TQChartsBasePage(::MainWindow* main_window, const QString& page_name)
    : AChartsOptionPage(main_window, QStringLiteral("TQCharts_Page::") + page_name)
{
}

TQChartsBasePage::~TQChartsBasePage() = default;

ZChart::Abstract::AChartView* TQChartsBasePage::chartView() const
{
    return _chart_view;
}

ZTQChartConfig* TQChartsBasePage::chartConfig() const
{
    ZChart::TQ::ITQChartHost* view = host(_chart_view);
    return view ? view->getConfig() : nullptr;
}

void TQChartsBasePage::setViewZoomFactor(double zoom)
{
    ZTQChartConfig* config = chartConfig();
    const quint16 type = config ? config->getChartType() : ZTQChartConfig::NO_CHART_TYPE;
    if (type != quint16(ChartType::SMITH) && type != quint16(ChartType::POLAR))
        return;
    // The view redraws its circles from the record on the announced change.
    config->getSWRCircularConfig(type)->setZoomFactor(zoom);
    emit config->signalConfigChanged(ChartType(type));
}

void TQChartsBasePage::bindSelectedChartView()
{
    // The page outlives the loads of its class: a view of another class, selected meanwhile, binds none.
    ZChart::Abstract::AChartView* selected = _main_window ? _main_window->getSelectedChartView() : nullptr;
    _chart_view = host(selected) ? selected : nullptr;
}

void TQChartsBasePage::unbindChartView()
{
    _chart_view = nullptr;
}

} // namespace Ui::TQ::PgCharts_Page
