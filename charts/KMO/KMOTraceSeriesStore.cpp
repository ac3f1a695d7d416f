#include "charts/KMO/KMOTraceSeriesStore.h"

#include "charts/KMO/KMOTraceDataCache.h"
#include "charts/KMO/ZKMOChartView.h"
#include "core/common/ZAssert.h"

#include <QtCharts/QLineSeries>

namespace ZChart::KMO {

KMOTraceSeriesStore::KMOTraceSeriesStore(ZKMOChartView* chart_view, KMOTraceDataCache* trace_cache)
    : ATraceSeriesStore(chart_view, 1), _kmo_view(chart_view), _trace_cache(trace_cache)
{
    Z_ASSERT((_trace_cache) != nullptr);
    reloadSeries();
}

QVector<QPointF> KMOTraceSeriesStore::shownPoints() const
{
    if (!_kmo_view || !_trace_cache)
        return {};
    return _trace_cache->getChartPoints(_kmo_view->getChartType());
}

void KMOTraceSeriesStore::changedColor(int slot)
{
    Q_UNUSED(slot);
    emit signalChangedSeriesColor();
}

void KMOTraceSeriesStore::changedVisibility(int slot)
{
    Q_UNUSED(slot);
    emit signalChangedSeriesVisibility();
}

QColor KMOTraceSeriesStore::getSeriesColor() const
{
    return shownSeries()->color();
}

bool KMOTraceSeriesStore::isSeriesVisible() const
{
    return shownSeries()->isVisible();
}

bool KMOTraceSeriesStore::isSeriesEmpty() const
{
    return shownSeries()->count() == 0;
}

void KMOTraceSeriesStore::saveSettings(ZCore::ZSettings* settings)
{
    saveVisibility(settings, 0);
}

void KMOTraceSeriesStore::restoreSettings(ZCore::ZSettings* settings)
{
    restoreVisibility(settings, 0);
}

} // namespace ZChart::KMO
