/*
 * Converts the points of a stored trace's channel through the scan data processor on each request;
 * no results are kept between calls.
 */
#include "charts/HX/HXTraceDataCache.h"

namespace ZChart::HX {

QVector<QPointF> HXTraceDataCache::getConvertedTrace(quint16 scan_channel, quint16 chart_type) const
{
    QVector<QPointF> points;
    const ZData::HX::TrM::HXTraceData* trace = getTraceData();
    // A missing trace or an empty channel returns no points without running the converter.
    if (trace && !trace->isChannelEmpty(scan_channel))
        convert(points, scan_channel, chart_type);
    return points;
}

void HXTraceDataCache::convert(QVector<QPointF>& output, quint16 scan_channel, quint16 chart_type) const
{
    const ZData::HX::TrM::HXTraceData* trace = getTraceData();
    output = trace ? convertPoints(trace->getChannelData(scan_channel), chart_type) : QVector<QPointF>();
}

} // namespace ZChart::HX
