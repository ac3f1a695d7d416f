#pragma once

#include "charts/HX/HXChartScanDataProcessor.h"
#include "charts/abstract/TTraceDataCache.h"
#include "core/services/HX/trm/HXTraceData.h"

#include <QPointF>
#include <QVector>

namespace ZChart::HX {

// Converts a stored trace for a chart view's channel and chart type; keeps nothing converted, so every
// request follows the view's current settings.
class HXTraceDataCache
    : public Abstract::TTraceDataCache<HXChartScanDataProcessor, ZData::HX::TrM::HXTraceData> {
public:
    // Neither is owned; the trace belongs to the traces store.
    HXTraceDataCache(HXChartScanDataProcessor* ds_processor, ZData::HX::TrM::HXTraceData* trace_data)
        : TTraceDataCache(ds_processor, trace_data)
    {
    }

    // Empty when the trace holds no points for the channel (clamped to S11 .. S21).
    QVector<QPointF> getConvertedTrace(quint16 scan_channel, quint16 chart_type) const;
    // The channel's points as the chart type draws them, X in MHz where X is a frequency.
    void convert(QVector<QPointF>& output, quint16 scan_channel, quint16 chart_type) const;
};

} // namespace ZChart::HX
