/*
 * Feeds the single-trace series store with one stored trace, converted for the view's current
 * chart type.
 */
#include "charts/TQ/TQTraceSeriesStore.h"

#include "charts/TQ/TQTraceDataCache.h"
#include "charts/TQ/ZTQChartView.h"
#include "core/common/ZAssert.h"

namespace ZChart::TQ {

TQTraceSeriesStore::TQTraceSeriesStore(ZTQChartView* chart_view, TQTraceDataCache* trace_cache)
    : ASingleTraceSeriesStore(chart_view), _tq_view(chart_view), _trace_cache(trace_cache)
{
    Z_ASSERT((_trace_cache) != nullptr);
    reloadSeries();
}

QVector<QPointF> TQTraceSeriesStore::shownPoints() const
{
    if (!_tq_view || !_trace_cache)
        return {};
    // The chart type is read on each call, so a reload after a type change draws the trace in the
    // new type.
    return _trace_cache->data(ETQChartType(_tq_view->getChartType()));
}

} // namespace ZChart::TQ
