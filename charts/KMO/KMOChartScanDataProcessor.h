#pragma once

#include "charts/KMO/EKMOChartType.h"
#include "charts/KMO/IKMOChartHost.h"
#include "charts/abstract/TChartScanDataProcessor.h"
#include "core/services/kmo/ds/KMOScanPoint.h"

namespace ZChart::KMO {

// Turns the points of a spectrum sweep or stored trace into chart points for a chart type. A spectrum
// point is drawn as it is (frequency in MHz, level), so no chart type registers a converter.
class KMOChartScanDataProcessor : public Abstract::TChartScanDataProcessor<IKMOChartHost, EKMOChartType, void,
                                                                           ZData::KMO::DS::KMOScanPoint> {
public:
    // Added to x per point index.
    static constexpr double X_STEP = 1e-9;

    explicit KMOChartScanDataProcessor(IKMOChartHost* chart_view);
    ~KMOChartScanDataProcessor() override;

    void initFactoryMethods() override;

    // Chart point i becomes the type's converter applied to stored point i; without a converter the
    // chart points stay as they are.
    void convertPoints(const QVector<ZData::KMO::DS::KMOScanPoint>& stored, QVector<QPointF>& chart,
                       EKMOChartType chart_type) const
    {
        convertEach(stored, chart, quint16(chart_type));
    }

    // The stored points as drawn (x the frequency in MHz, y the level), then the type's converter.
    void process(const QVector<ZData::KMO::DS::KMOScanPoint>& input, QVector<QPointF>& output,
                 quint16 chart_type) const;
    // X is already in MHz: only 1e-9 per point index is added, so that equal frequencies stay apart.
    static void toMegahertzX(QVector<QPointF>& points, quint16 chart_type);
};

} // namespace ZChart::KMO
