#pragma once

#include "charts/abstract/ASingleTraceSeriesStore.h"

namespace ZChart::KMO {

class KMOTraceDataCache;
class ZKMOChartView;

// The line series of one stored spectrum trace (or of the trace holder) in a chart view.
class KMOTraceSeriesStore : public Abstract::ASingleTraceSeriesStore {
    Q_OBJECT

public:
    // Neither is owned. Shows the trace at once.
    KMOTraceSeriesStore(ZKMOChartView* chart_view, KMOTraceDataCache* trace_cache);

protected:
    QVector<QPointF> shownPoints() const override;

private:
    ZKMOChartView* _kmo_view;
    KMOTraceDataCache* _trace_cache;
};

} // namespace ZChart::KMO
