#pragma once

#include "charts/abstract/ASingleTraceSeriesStore.h"

namespace ZChart::TQ {

class TQTraceDataCache;
class ZTQChartView;

// The line series of one stored trace in a reflectometer chart view.
class TQTraceSeriesStore : public Abstract::ASingleTraceSeriesStore {
    Q_OBJECT

public:
    // Neither is owned. Shows the trace at once.
    TQTraceSeriesStore(ZTQChartView* chart_view, TQTraceDataCache* trace_cache);

    QtCharts::QLineSeries* getSeries() const { return getLineSeries(); }

protected:
    QVector<QPointF> shownPoints() const override;

private:
    ZTQChartView* _tq_view;
    TQTraceDataCache* _trace_cache;
};

} // namespace ZChart::TQ
