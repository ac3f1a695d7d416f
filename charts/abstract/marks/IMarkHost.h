#pragma once

#include <QPointF>
#include <QVector>
#include <QtGlobal>

class QGraphicsView;

namespace QtCharts {
class QChart;
class QLineSeries;
class QValueAxis;
} // namespace QtCharts

namespace ZChart::Marks {

class ADataMarkProcessor;

// What a chart view lends its marks and their strategies. Each mode answers for its own view.
class IMarkHost {
public:
    // The chart type of distance to fault in every vector mode.
    static constexpr quint16 DTF_CHART_TYPE = 6;

    virtual ~IMarkHost() = default;

    // The view: the marks' QObject parent, whose scene holds them.
    virtual QGraphicsView* markView() const = 0;
    virtual QtCharts::QChart* markChart() const = 0;
    // The live series; every series shares its axes.
    virtual QtCharts::QLineSeries* markMainSeries() const = 0;
    virtual quint16 markChartType() const = 0;
    bool isDTFChart() const { return markChartType() == DTF_CHART_TYPE; }
    // Smith or polar.
    virtual bool isCircularChart() const = 0;
    // The mark types the current chart type offers, the fallback first; empty without a chart type.
    virtual QVector<quint16> allowedMarkTypes() const = 0;
    // 0 (the live series) or a stored trace's series.
    virtual bool isSeriesIndexValid(quint16 series_idx) const = 0;
    // The chart point at the index, clamped to the series; (0, 0) for an empty series.
    virtual QPointF seriesPointAt(quint16 series_idx, int index) const = 0;
    // X of the point of the series nearest to a scene position.
    virtual double valueAtScenePos(quint16 series_idx, const QPointF& scene_pos) const = 0;
    virtual QtCharts::QValueAxis* markAxisX() const = 0;
    virtual QtCharts::QValueAxis* markAxisY() const = 0;
    // The visible X range of the DTF chart.
    virtual void dtfRange(double& lo, double& hi) const = 0;
    // The whole extent of the DTF curve (the DTF configuration's axis limits); 0, 0 without one.
    virtual void dtfAxisLimits(double& lo, double& hi) const = 0;
    // The marks store shows its marks.
    virtual bool areMarksVisible() const = 0;
    // Arrangement corner of the view; -1 before it is placed.
    virtual qint32 chartArrange() const = 0;
    virtual ADataMarkProcessor* markProcessor() const = 0;
};

} // namespace ZChart::Marks
