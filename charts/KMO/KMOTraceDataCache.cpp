#include "charts/KMO/KMOTraceDataCache.h"

namespace ZChart::KMO {

QVector<QPointF> KMOTraceDataCache::getChartPoints(quint16 chart_type) const
{
    ZData::KMO::TrM::KMOTraceData* trace = getTraceData();
    // The holder's accessor gives its current hold result.
    return trace ? convertPoints(trace->fetchData(), chart_type) : QVector<QPointF>();
}

} // namespace ZChart::KMO
