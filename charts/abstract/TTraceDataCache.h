#pragma once

#include "core/common/ZAssert.h"
#include "core/services/abstract/TScanPoint.h"

#include <QPointF>
#include <QPointer>
#include <QVector>

namespace ZChart::Abstract {

// What a chart view owns per stored trace beside its series store.
class ATraceDataCache {
public:
    virtual ~ATraceDataCache() = default;
};

// Converts a stored trace for a chart view's chart type; keeps nothing converted, so every request follows
// the view's current settings. ProcessorT gives process(input, output, chart type) and the static
// toMegahertzX(points, chart type); TraceT is the mode's trace, a QObject that the traces store owns.
template <typename ProcessorT, typename TraceT, typename PointT = ZData::TScanPoint>
class TTraceDataCache : public ATraceDataCache {
public:
    // Neither is owned.
    TTraceDataCache(ProcessorT* ds_processor, TraceT* trace_data)
        : _ds_processor(ds_processor), _trace_data(trace_data)
    {
        Z_ASSERT((_ds_processor) != nullptr);
        Z_ASSERT((_trace_data) != nullptr);
    }

    // Null once the traces store deleted the trace.
    TraceT* getTraceData() const { return _trace_data; }

protected:
    // The points as the chart type draws them, X in MHz where X is a frequency; empty without a processor.
    QVector<QPointF> convertPoints(const QVector<PointT>& points, quint16 chart_type) const
    {
        QVector<QPointF> output;
        if (!_ds_processor)
            return output;
        // The processor may transform its input in place (DTF); the trace keeps its points.
        QVector<PointT> input = points;
        output.resize(input.size());
        _ds_processor->process(input, output, chart_type);
        ProcessorT::toMegahertzX(output, chart_type);
        return output;
    }

private:
    ProcessorT* _ds_processor;
    // Guarded: the store may delete the trace before the view drops its cache.
    QPointer<TraceT> _trace_data;
};

} // namespace ZChart::Abstract
