#pragma once

#include "charts/abstract/marks/IMarkHost.h"

#include <QPointer>

namespace ZChart::KMO {

class ZKMOChartView;

// The spectrum chart view as its marks see it. It has no distance-to-fault chart and lends no vector
// data mark processor: the process strategies take the view's own.
class KMOMarkHost : public Marks::IMarkHost {
public:
    explicit KMOMarkHost(ZKMOChartView* chart_view);

    ZKMOChartView* chartView() const;

    QGraphicsView* markView() const override;
    QtCharts::QChart* markChart() const override;
    QtCharts::QLineSeries* markMainSeries() const override;
    quint16 markChartType() const override;
    bool isCircularChart() const override { return false; }
    QVector<quint16> allowedMarkTypes() const override;
    bool isSeriesIndexValid(quint16 series_idx) const override;
    QPointF seriesPointAt(quint16 series_idx, int index) const override;
    double valueAtScenePos(quint16 series_idx, const QPointF& scene_pos) const override;
    QtCharts::QValueAxis* markAxisX() const override;
    QtCharts::QValueAxis* markAxisY() const override;
    void dtfRange(double& lo, double& hi) const override { lo = hi = 0.0; }
    void dtfAxisLimits(double& lo, double& hi) const override { lo = hi = 0.0; }
    bool areMarksVisible() const override;
    qint32 chartArrange() const override;
    Marks::ADataMarkProcessor* markProcessor() const override { return nullptr; }

private:
    QPointer<ZKMOChartView> _chart_view;
};

} // namespace ZChart::KMO
