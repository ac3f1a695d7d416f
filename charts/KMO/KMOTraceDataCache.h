#pragma once

#include "charts/KMO/KMOChartScanDataProcessor.h"
#include "charts/abstract/TTraceDataCache.h"
#include "core/services/kmo/ds/KMOScanPoint.h"
#include "core/services/kmo/trm/KMOTraceData.h"

#include <QPointF>
#include <QVector>

namespace ZChart::KMO {

// Converts a stored spectrum trace (or the trace holder's hold result) for a chart view's chart type;
// keeps nothing converted, so every request follows the view's current settings.
class KMOTraceDataCache
    : public Abstract::TTraceDataCache<KMOChartScanDataProcessor, ZData::KMO::TrM::KMOTraceData,
                                       ZData::KMO::DS::KMOScanPoint> {
public:
    // Neither is owned; the trace belongs to the traces store.
    KMOTraceDataCache(KMOChartScanDataProcessor* ds_processor, ZData::KMO::TrM::KMOTraceData* trace_data)
        : TTraceDataCache(ds_processor, trace_data)
    {
    }

    // X the frequency in MHz plus 1e-9 per point index, y the level; empty without points.
    QVector<QPointF> getChartPoints(quint16 chart_type) const;
};

} // namespace ZChart::KMO
