#pragma once

#include "charts/HX/EHXChartType.h"
#include "charts/HX/EHXLossType.h"
#include "charts/HX/ZHXChartConfig.h"
#include "charts/HX/ZHXChartView.h"
#include "charts/abstract/TChartScanDataProcessor.h"
#include "core/services/abstract/TScanPoint.h"

#include <QPointF>
#include <QVector>
#include <utility>

namespace ZData::HX {
class SHXDataScan;
}

namespace ZChart::HX {

// Turns the measured points of one scan channel into the points a two-port chart view draws for its
// chart type, and finds the points the extremum and DTF peak marks go to.
class HXChartScanDataProcessor
    : public Abstract::TChartScanDataProcessor<ZHXChartView, EHXChartType, EHXLossType> {
public:
    explicit HXChartScanDataProcessor(ZHXChartView* chart_view);
    ~HXChartScanDataProcessor() override;

    void initFactoryMethods() override;

    // UNWRAP_PHASE and GROUP_DELAY size the output themselves; the other types as the shared
    // conversions do.
    void process(QVector<ZData::TScanPoint>& input, QVector<QPointF>& output, quint16 chart_type) const;

    static void findMinMaxByY(const QVector<QPointF>& points, std::pair<int, int>& out);

    // In place on phases in radians: steps of pi or more are folded into (-pi, pi].
    static void unwrapPhase(QVector<double>& phases);
    static void processUnwrapPhase(const QVector<ZData::TScanPoint>& input, QVector<QPointF>& output);
    // -dphase / (360 df) in ns, df from the input's own frequencies; the last point repeats the one
    // before it. One point or a zero step gives zeros.
    static void processGroupDelay(const QVector<ZData::TScanPoint>& input, QVector<QPointF>& output);

private:
    ZData::HX::SHXDataScan* _hx_ds = nullptr;
};

} // namespace ZChart::HX
