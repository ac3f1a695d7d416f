#include "charts/HX/HXTraceDataCache.h"

#include "charts/HX/HXChartScanDataProcessor.h"
#include "core/common/ZAssert.h"
#include "core/services/HX/trm/HXTraceData.h"

namespace ZChart::HX {

HXTraceDataCache::HXTraceDataCache(HXChartScanDataProcessor* ds_processor,
                                   ZData::HX::TrM::HXTraceData* trace_data)
    : _ds_processor(ds_processor), _trace_data(trace_data)
{
    Z_ASSERT((_ds_processor) != nullptr);
    Z_ASSERT((_trace_data) != nullptr);
}

ZData::HX::TrM::HXTraceData* HXTraceDataCache::getTraceData() const
{
    return _trace_data;
}

QVector<QPointF> HXTraceDataCache::getConvertedTrace(quint16 scan_channel, quint16 chart_type) const
{
    QVector<QPointF> points;
    if (_trace_data && !_trace_data->isChannelEmpty(scan_channel))
        convert(points, scan_channel, chart_type);
    return points;
}

void HXTraceDataCache::convert(QVector<QPointF>& output, quint16 scan_channel, quint16 chart_type) const
{
    output.clear();
    if (!_trace_data || !_ds_processor)
        return;
    // The processor may transform its input in place (DTF); the trace keeps its points.
    QVector<ZData::TScanPoint> input = _trace_data->getChannelData(scan_channel);
    output.resize(input.size());
    _ds_processor->process(input, output, chart_type);
    HXChartScanDataProcessor::toMegahertzX(output, chart_type);
}

} // namespace ZChart::HX
