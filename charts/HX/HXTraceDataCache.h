#pragma once

#include <QPointF>
#include <QPointer>
#include <QVector>

namespace ZData::HX::TrM {
class HXTraceData;
}

namespace ZChart::HX {

class HXChartScanDataProcessor;

// Converts a stored trace for a chart view's channel and chart type; keeps nothing converted, so every
// request follows the view's current settings.
class HXTraceDataCache {
public:
    // Neither is owned; the trace belongs to the traces store.
    HXTraceDataCache(HXChartScanDataProcessor* ds_processor, ZData::HX::TrM::HXTraceData* trace_data);

    // Empty when the trace holds no points for the channel (clamped to S11 .. S21).
    QVector<QPointF> getConvertedTrace(quint16 scan_channel, quint16 chart_type) const;
    // The channel's points as the chart type draws them, X in MHz where X is a frequency.
    void convert(QVector<QPointF>& output, quint16 scan_channel, quint16 chart_type) const;

    // Null once the traces store deleted the trace.
    ZData::HX::TrM::HXTraceData* getTraceData() const;

private:
    HXChartScanDataProcessor* _ds_processor;
    // Guarded: the store may delete the trace before the view drops its cache.
    QPointer<ZData::HX::TrM::HXTraceData> _trace_data;
};

} // namespace ZChart::HX
