/*
 * Feeds a single-trace series with the trace cache's points, converted for the view's current
 * chart type.
 */
#include "charts/KMO/KMOTraceSeriesStore.h"

#include "charts/KMO/KMOTraceDataCache.h"
#include "charts/KMO/ZKMOChartView.h"
#include "core/common/ZAssert.h"

namespace ZChart::KMO {

KMOTraceSeriesStore::KMOTraceSeriesStore(ZKMOChartView* chart_view, KMOTraceDataCache* trace_cache)
    : ASingleTraceSeriesStore(chart_view), _kmo_view(chart_view), _trace_cache(trace_cache)
{
    Z_ASSERT((_trace_cache) != nullptr);
    // Both members are set in the initializer list before this call, so the reload can already
    // read them.
    reloadSeries();
}

QVector<QPointF> KMOTraceSeriesStore::shownPoints() const
{
    // With no view or cache, the series shows no points.
    if (!_kmo_view || !_trace_cache)
        return {};
    return _trace_cache->getChartPoints(_kmo_view->getChartType());
}

} // namespace ZChart::KMO
