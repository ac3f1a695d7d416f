#pragma once

#include "charts/abstract/marks/IMarkHost.h"

#include <QPointer>

namespace ZChart::HX {

class ZHXChartView;

// The two-port chart view as its marks see it.
class HXMarkHost : public Marks::IMarkHost {
public:
    explicit HXMarkHost(ZHXChartView* chart_view);

    QGraphicsView* markView() const override;
    QtCharts::QChart* markChart() const override;
    QtCharts::QLineSeries* markMainSeries() const override;
    quint16 markChartType() const override;
    bool isCircularChart() const override;
    QVector<quint16> allowedMarkTypes() const override;
    bool isSeriesIndexValid(quint16 series_idx) const override;
    QPointF seriesPointAt(quint16 series_idx, int index) const override;
    double valueAtScenePos(quint16 series_idx, const QPointF& scene_pos) const override;
    QtCharts::QValueAxis* markAxisX() const override;
    QtCharts::QValueAxis* markAxisY() const override;
    void dtfRange(double& lo, double& hi) const override;
    void dtfAxisLimits(double& lo, double& hi) const override;
    bool areMarksVisible() const override;
    qint32 chartArrange() const override;
    Marks::ADataMarkProcessor* markProcessor() const override;

private:
    QPointer<ZHXChartView> _chart_view;
};

} // namespace ZChart::HX
