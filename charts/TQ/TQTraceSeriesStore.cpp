#include "charts/TQ/TQTraceSeriesStore.h"

#include "charts/TQ/TQTraceDataCache.h"
#include "charts/TQ/ZTQChartView.h"
#include "core/common/ZAssert.h"

#include <QtCharts/QLineSeries>

namespace ZChart::TQ {

TQTraceSeriesStore::TQTraceSeriesStore(ZTQChartView* chart_view, TQTraceDataCache* trace_cache)
    : ATraceSeriesStore(chart_view, 1), _tq_view(chart_view), _trace_cache(trace_cache)
{
    Z_ASSERT((_trace_cache) != nullptr);
    reloadSeries();
}

QVector<QPointF> TQTraceSeriesStore::shownPoints() const
{
    if (!_tq_view || !_trace_cache)
        return {};
    return _trace_cache->data(ETQChartType(_tq_view->getChartType()));
}

void TQTraceSeriesStore::changedColor(int /*slot*/)
{
    emit signalChangedSeriesColor();
}

void TQTraceSeriesStore::changedVisibility(int /*slot*/)
{
    emit signalChangedSeriesVisibility();
}

QColor TQTraceSeriesStore::getSeriesColor() const
{
    return shownSeries()->color();
}

bool TQTraceSeriesStore::isSeriesVisible() const
{
    return shownSeries()->isVisible();
}

bool TQTraceSeriesStore::isSeriesEmpty() const
{
    return shownSeries()->count() == 0;
}

void TQTraceSeriesStore::saveSettings(ZCore::ZSettings* settings)
{
    saveVisibility(settings, 0);
}

void TQTraceSeriesStore::restoreSettings(ZCore::ZSettings* settings)
{
    restoreVisibility(settings, 0);
}

} // namespace ZChart::TQ
