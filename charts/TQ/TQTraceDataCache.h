#pragma once

#include "charts/TQ/ETQChartType.h"
#include "charts/TQ/TQChartScanDataProcessor.h"
#include "charts/abstract/TTraceDataCache.h"
#include "core/services/TQ/trm/TQTraceData.h"

#include <QPointF>
#include <QVector>

namespace ZChart::TQ {

// Converts a stored reflectometer trace for a chart view's chart type; keeps nothing converted, so a
// change of chart type or configuration needs no invalidation.
class TQTraceDataCache
    : public Abstract::TTraceDataCache<TQChartScanDataProcessor, ZData::TQ::TrM::TQTraceData> {
public:
    // Neither is owned; the trace belongs to the traces store.
    TQTraceDataCache(TQChartScanDataProcessor* ds_processor, ZData::TQ::TrM::TQTraceData* trace_data)
        : TTraceDataCache(ds_processor, trace_data)
    {
    }

    // The trace as the chart type draws it, X in MHz where X is a frequency; empty once the trace is gone.
    QVector<QPointF> data(ETQChartType chart_type) const
    {
        const ZData::TQ::TrM::TQTraceData* trace = getTraceData();
        return trace ? convertPoints(trace->getData(), quint16(chart_type)) : QVector<QPointF>();
    }
};

} // namespace ZChart::TQ
