#pragma once

#include "core/common/IFactoryMethod.h"
#include "core/services/abstract/TScanPoint.h"

#include <QHash>
#include <QPointF>
#include <QVector>
#include <functional>
#include <utility>

namespace ZData::HX {
class SHXDataScan;
}

namespace ZChart::HX {

class ZHXChartView;

// Index of the first point with the smallest y and of the last point with the largest y; (0, 0) for no
// points.
void findMinMaxByY(const QVector<QPointF>& points, std::pair<int, int>& out);

// Turns the measured points of one scan channel into the points a two-port chart view draws for its
// chart type, and finds the points the extremum and DTF peak marks go to.
class HXChartScanDataProcessor : public ZCore::IFactoryMethod {
public:
    static constexpr int DTF_PEAKS = 10;

    explicit HXChartScanDataProcessor(ZHXChartView* chart_view);
    ~HXChartScanDataProcessor() override;

    void initFactoryMethods() override;

    // DTF transforms and resizes the input in place (the caller passes a copy it owns); UNWRAP_PHASE
    // and GROUP_DELAY size the output themselves; every other type writes into an output the caller
    // has sized to the input, and a type without a converter leaves it as it is. X is the frequency
    // in Hz, except for SMITH, POLAR and DTF.
    void process(QVector<ZData::TScanPoint>& input, QVector<QPointF>& output, quint16 chart_type) const;

    // The ten highest peaks of the visible DTF window, highest first; each removes the points within
    // 7.5 % of the window around it before the next search.
    void findDTFPeaks(const QVector<QPointF>& points, QVector<int>& out) const;
    static void findMinMaxByY(const QVector<QPointF>& points, std::pair<int, int>& out);
    // Unless the type is DTF, SMITH or POLAR, X in Hz becomes MHz plus 1e-9 per point index, so that
    // points of equal frequency stay apart on the axis.
    static void toMegahertzX(QVector<QPointF>& points, quint16 chart_type);

    // In place on phases in radians: steps of pi or more are folded into (-pi, pi].
    static void unwrapPhase(QVector<double>& phases);
    // Inverse transform of the points' values, zero-padded to a power of two M and scaled to 1/N:
    // x_n = (1/N) sum G_k e^(+2 pi i k n / M). The frequencies stay; added points are zero.
    static void transformDTF(QVector<ZData::TScanPoint>& points);
    static void processUnwrapPhase(const QVector<ZData::TScanPoint>& input, QVector<QPointF>& output);
    // -dphase / (360 df) in ns, df from the input's own frequencies; the last point repeats the one
    // before it. One point or a zero step gives zeros.
    static void processGroupDelay(const QVector<ZData::TScanPoint>& input, QVector<QPointF>& output);

private:
    using Converter = std::function<QPointF(const ZData::TScanPoint&)>;

    void processDTF(QVector<ZData::TScanPoint>& input, QVector<QPointF>& output) const;
    // Reference impedance; 50 Ohm without a data scan service.
    float refResistance() const;

    QPointF toCircular(const ZData::TScanPoint& point) const;
    QPointF toPhase(const ZData::TScanPoint& point) const;
    QPointF toLinMag(const ZData::TScanPoint& point) const;
    QPointF toLogMag(const ZData::TScanPoint& point) const;
    QPointF toSWR(const ZData::TScanPoint& point) const;
    QPointF toLoss(const ZData::TScanPoint& point) const;
    QPointF toImpAbs(const ZData::TScanPoint& point) const;
    QPointF toImpRe(const ZData::TScanPoint& point) const;
    QPointF toImpIm(const ZData::TScanPoint& point) const;

    ZHXChartView* _chart_view = nullptr;
    ZData::HX::SHXDataScan* _hx_ds = nullptr;
    QHash<quint16, Converter> _converters;
};

} // namespace ZChart::HX
