/*
 * Adapts the spectrum chart view to the generic mark host interface. The view is held by a
 * QPointer, so after it is destroyed each view-backed query returns a fallback (null, 0, an empty
 * list, -1 or NO_CHART_TYPE) instead of touching a dangling pointer. The allowed mark types come
 * from the chart config for the view's current chart type.
 */
#include "charts/KMO/marks/KMOMarkHost.h"

#include "charts/KMO/EKMOChartType.h"
#include "charts/KMO/ZKMOChartConfig.h"
#include "charts/KMO/ZKMOChartView.h"
#include "charts/KMO/ZKMOMarksStore.h"

namespace ZChart::KMO {

namespace {
// Reported as the chart type when the view is gone.
constexpr quint16 NO_CHART_TYPE = 0xFFFF;
} // namespace

KMOMarkHost::KMOMarkHost(ZKMOChartView* chart_view) : _chart_view(chart_view) {}

ZKMOChartView* KMOMarkHost::chartView() const
{
    return _chart_view.data();
}

QGraphicsView* KMOMarkHost::markView() const
{
    return _chart_view.data();
}

QtCharts::QChart* KMOMarkHost::markChart() const
{
    return _chart_view ? _chart_view->chart() : nullptr;
}

QtCharts::QLineSeries* KMOMarkHost::markMainSeries() const
{
    return _chart_view ? _chart_view->getScanSeries() : nullptr;
}

quint16 KMOMarkHost::markChartType() const
{
    return _chart_view ? _chart_view->getChartType() : NO_CHART_TYPE;
}

QVector<quint16> KMOMarkHost::allowedMarkTypes() const
{
    const quint16 chart_type = markChartType();
    QVector<quint16> types;
    // Only a chart type below END is cast to the enum and looked up; any other value yields an
    // empty list.
    if (chart_type < quint16(EKMOChartType::END)) {
        for (const EKMOMarkType type : ZKMOChartConfig::getMarkTypes(EKMOChartType(chart_type)))
            types << quint16(type);
    }
    return types;
}

bool KMOMarkHost::isSeriesIndexValid(quint16 series_idx) const
{
    return _chart_view && _chart_view->isValidSeriesIdx(series_idx);
}

QPointF KMOMarkHost::seriesPointAt(quint16 series_idx, int index) const
{
    // With no view the mark gets the origin.
    return _chart_view ? _chart_view->getSeriesPoint(series_idx, index) : QPointF(0.0, 0.0);
}

double KMOMarkHost::valueAtScenePos(quint16 series_idx, const QPointF& scene_pos) const
{
    // The scene position is mapped into view coordinates before the view looks up the nearest
    // point on that series.
    return _chart_view ? _chart_view->nearestPoint(series_idx, _chart_view->mapFromScene(scene_pos)) : 0.0;
}

QtCharts::QValueAxis* KMOMarkHost::markAxisX() const
{
    return _chart_view ? _chart_view->getAxisX() : nullptr;
}

QtCharts::QValueAxis* KMOMarkHost::markAxisY() const
{
    return _chart_view ? _chart_view->getAxisY() : nullptr;
}

bool KMOMarkHost::areMarksVisible() const
{
    // Marks count as visible only when the view has a marks store and that store is visible.
    const ZKMOMarksStore* store = _chart_view ? _chart_view->getMarksStore() : nullptr;
    return store && store->isVisible();
}

qint32 KMOMarkHost::chartArrange() const
{
    // -1 means there is no view to ask.
    return _chart_view ? _chart_view->getChartArrange() : -1;
}

} // namespace ZChart::KMO
