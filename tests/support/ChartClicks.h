#pragma once

#include <QPointF>
#include <QTest>
#include <QVector>
#include <QtCharts/QAbstractSeries>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QValueAxis>
#include <cmath>

// Mouse clicks on a chart view at chart values, and where the clicked points came to lie.
namespace ChartClicks {

// Clicks the plot where the chart shows the value on the axes of the series.
inline void clickAtValue(QtCharts::QChartView& view, const QPointF& value, QtCharts::QAbstractSeries* series)
{
    QtCharts::QChart* chart = view.chart();
    const QPointF in_scene = chart->mapToScene(chart->mapToPosition(value, series));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.mapFromScene(in_scene));
}

// Whether the points lie within a pixel's worth (1/200 of each axis's range) of the values.
inline bool nearValues(const QVector<QPointF>& actual, const QVector<QPointF>& expected,
                       const QtCharts::QValueAxis& x, const QtCharts::QValueAxis& y)
{
    if (actual.size() != expected.size())
        return false;
    const double dx = (x.max() - x.min()) / 200;
    const double dy = (y.max() - y.min()) / 200;
    for (int i = 0; i < actual.size(); ++i)
        if (std::abs(actual.at(i).x() - expected.at(i).x()) > dx ||
            std::abs(actual.at(i).y() - expected.at(i).y()) > dy)
            return false;
    return true;
}

} // namespace ChartClicks
