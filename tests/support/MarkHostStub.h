#pragma once

// A chart view as the marks of any vector mode see it: a real QChartView with a chart, the live series
// on two value axes, and the series points, chart type, mark types and DTF ranges a test sets. The view
// (owned by the test) outlives its marks, which are its children; each mark owns a MarkHostStub on it.
#include "charts/abstract/marks/IMarkHost.h"

#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace TqsTest {

class MarkViewStub : public QtCharts::QChartView {
public:
    MarkViewStub()
    {
        chart_ = new QtCharts::QChart();
        setChart(chart_);
        main = new QtCharts::QLineSeries();
        chart_->addSeries(main);
        axis_x = new QtCharts::QValueAxis();
        axis_y = new QtCharts::QValueAxis();
        chart_->addAxis(axis_x, Qt::AlignBottom);
        chart_->addAxis(axis_y, Qt::AlignLeft);
        main->attachAxis(axis_x);
        main->attachAxis(axis_y);
        resize(800, 600);
        chart_->resize(800, 600);
    }

    // Series 0 gets these points too; the axes are set apart from them.
    void setSeries(int series_idx, const QVector<QPointF>& points)
    {
        if (series.size() <= series_idx)
            series.resize(series_idx + 1);
        series[series_idx] = points;
        if (series_idx == 0)
            main->replace(points);
    }

    QtCharts::QChart* chart_ = nullptr;
    QtCharts::QLineSeries* main = nullptr;
    QtCharts::QValueAxis* axis_x = nullptr;
    QtCharts::QValueAxis* axis_y = nullptr;
    QVector<QVector<QPointF>> series{QVector<QPointF>()};
    quint16 chart_type = 4;
    QVector<quint16> allowed_types;
    std::pair<double, double> dtf_range{0.0, 0.0};
    std::pair<double, double> dtf_limits{0.0, 0.0};
    bool marks_visible = true;
    qint32 arrange = 0;
    ZChart::Marks::ADataMarkProcessor* processor = nullptr;
};

class MarkHostStub : public ZChart::Marks::IMarkHost {
public:
    explicit MarkHostStub(MarkViewStub* view) : _view(view) {}

    QGraphicsView* markView() const override { return _view; }
    QtCharts::QChart* markChart() const override { return _view->chart_; }
    QtCharts::QLineSeries* markMainSeries() const override { return _view->main; }
    quint16 markChartType() const override { return _view->chart_type; }
    bool isCircularChart() const override { return _view->chart_type <= 1; }
    QVector<quint16> allowedMarkTypes() const override { return _view->allowed_types; }
    bool isSeriesIndexValid(quint16 series_idx) const override { return series_idx < _view->series.size(); }
    QPointF seriesPointAt(quint16 series_idx, int index) const override
    {
        if (series_idx >= _view->series.size() || _view->series[series_idx].isEmpty())
            return QPointF(0.0, 0.0);
        const QVector<QPointF>& points = _view->series[series_idx];
        return points[std::clamp(index, 0, int(points.size()) - 1)];
    }
    // X of the point nearest in X to the scene position's chart value.
    double valueAtScenePos(quint16 series_idx, const QPointF& scene_pos) const override
    {
        const double x = _view->chart_->mapToValue(_view->chart_->mapFromScene(scene_pos), _view->main).x();
        if (series_idx >= _view->series.size() || _view->series[series_idx].isEmpty())
            return x;
        const QVector<QPointF>& points = _view->series[series_idx];
        const auto nearest =
            std::min_element(points.begin(), points.end(), [x](const QPointF& a, const QPointF& b) {
                return std::abs(a.x() - x) < std::abs(b.x() - x);
            });
        return nearest->x();
    }
    QtCharts::QValueAxis* markAxisX() const override { return _view->axis_x; }
    QtCharts::QValueAxis* markAxisY() const override { return _view->axis_y; }
    void dtfRange(double& lo, double& hi) const override { std::tie(lo, hi) = _view->dtf_range; }
    void dtfAxisLimits(double& lo, double& hi) const override { std::tie(lo, hi) = _view->dtf_limits; }
    bool areMarksVisible() const override { return _view->marks_visible; }
    qint32 chartArrange() const override { return _view->arrange; }
    ZChart::Marks::ADataMarkProcessor* markProcessor() const override { return _view->processor; }

private:
    MarkViewStub* _view;
};

} // namespace TqsTest
