/*
 * Adapts the two-port chart view to the host queries that marks make: chart, axes, main series,
 * chart type, ranges, DTF limits, arrangement and the store's visibility. Each accessor checks the
 * view pointer first. When there is no view it returns a neutral value instead: null, zero, -1, no
 * chart type or an empty list.
 */
#include "charts/HX/marks/HXMarkHost.h"

#include "charts/HX/EHXChartType.h"
#include "charts/HX/HXDataMarkProcessor.h"
#include "charts/HX/ZHXChartConfig.h"
#include "charts/HX/ZHXChartView.h"
#include "charts/HX/marks/ZHXMarksStore.h"

namespace ZChart::HX {

HXMarkHost::HXMarkHost(ZHXChartView* chart_view) : _chart_view(chart_view) {}

QGraphicsView* HXMarkHost::markView() const
{
    return _chart_view.data();
}

QtCharts::QChart* HXMarkHost::markChart() const
{
    return _chart_view ? _chart_view->chart() : nullptr;
}

QtCharts::QLineSeries* HXMarkHost::markMainSeries() const
{
    return _chart_view ? _chart_view->getMainSeries() : nullptr;
}

quint16 HXMarkHost::markChartType() const
{
    return _chart_view ? _chart_view->getChartType() : ZHXChartConfig::NO_CHART_TYPE;
}

bool HXMarkHost::isCircularChart() const
{
    return _chart_view && _chart_view->isSmithOrPolar();
}

// Lists the mark types the current chart type allows, as plain numbers.
QVector<quint16> HXMarkHost::allowedMarkTypes() const
{
    const quint16 chart_type = markChartType();
    QVector<quint16> types;
    // A chart type at or past EHXChartType::END never reaches getMarkTypes and yields an empty
    // list.
    if (chart_type < quint16(EHXChartType::END)) {
        for (const EHXMarkType type : ZHXChartConfig::getMarkTypes(chart_type))
            types << quint16(type);
    }
    return types;
}

bool HXMarkHost::isSeriesIndexValid(quint16 series_idx) const
{
    return _chart_view && _chart_view->isValidSeriesIndex(series_idx);
}

QPointF HXMarkHost::seriesPointAt(quint16 series_idx, int index) const
{
    return _chart_view ? _chart_view->seriesPointAt(series_idx, index) : QPointF(0.0, 0.0);
}

double HXMarkHost::valueAtScenePos(quint16 series_idx, const QPointF& scene_pos) const
{
    // The scene position is mapped into view coordinates before the view resolves the value on
    // that series.
    return _chart_view ? _chart_view->valueAtScenePos(series_idx, _chart_view->mapFromScene(scene_pos)) : 0.0;
}

QtCharts::QValueAxis* HXMarkHost::markAxisX() const
{
    return _chart_view ? _chart_view->getAxisX() : nullptr;
}

QtCharts::QValueAxis* HXMarkHost::markAxisY() const
{
    return _chart_view ? _chart_view->getAxisY() : nullptr;
}

void HXMarkHost::dtfRange(double& lo, double& hi) const
{
    // Both bounds are zeroed first, so callers get 0..0 when there is no view.
    lo = 0.0;
    hi = 0.0;
    if (_chart_view)
        _chart_view->getXRange(lo, hi);
}

void HXMarkHost::dtfAxisLimits(double& lo, double& hi) const
{
    lo = 0.0;
    hi = 0.0;
    // The limits come from the DTF part of the chart config; with no config or no DTF config they
    // stay 0..0.
    const ZHXChartConfig* config = _chart_view ? _chart_view->getConfig() : nullptr;
    if (config && config->getDTFConfig())
        config->getDTFConfig()->getAxisLimits(lo, hi);
}

bool HXMarkHost::areMarksVisible() const
{
    const ZHXMarksStore* store = _chart_view ? _chart_view->getMarksStore() : nullptr;
    return store && store->isVisible();
}

qint32 HXMarkHost::chartArrange() const
{
    // -1 stands for no arrangement when there is no view.
    return _chart_view ? _chart_view->getChartArrange() : -1;
}

Marks::ADataMarkProcessor* HXMarkHost::markProcessor() const
{
    return _chart_view ? _chart_view->getDataMarkProcessor() : nullptr;
}

} // namespace ZChart::HX
