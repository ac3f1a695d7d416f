/*
 * Draws the SWR limit as two scene items, a line and a circle, which the view creates once,
 * positions and shows for the chart type and later removes. create must run before hide, showLine
 * or showCircle, because these dereference the items unchecked. destroy deletes whichever items
 * exist and nulls both.
 */
#include "charts/abstract/SweepLimitMarker.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QPen>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>

namespace ZChart::Abstract {

void SweepLimitMarker::create(QGraphicsScene* scene)
{
    const QPen pen(Qt::red, 2);
    _line = new QGraphicsLineItem();
    _line->setZValue(2.0);
    _line->setPen(pen);
    _line->hide();
    scene->addItem(_line);
    _circle = new QGraphicsEllipseItem();
    _circle->setZValue(2.0);
    _circle->setPen(pen);
    _circle->hide();
    scene->addItem(_circle);
}

void SweepLimitMarker::destroy(QGraphicsScene* scene)
{
    // Each item leaves the scene before it is deleted. A null item, as before create, is skipped.
    for (QGraphicsItem* item : {static_cast<QGraphicsItem*>(_line), static_cast<QGraphicsItem*>(_circle)}) {
        if (item) {
            scene->removeItem(item);
            delete item;
        }
    }
    _line = nullptr;
    _circle = nullptr;
}

void SweepLimitMarker::hide()
{
    _line->hide();
    _circle->hide();
}

void SweepLimitMarker::showLine(QtCharts::QChart* chart, QtCharts::QLineSeries* series,
                                const QtCharts::QValueAxis& axis_x, const QtCharts::QValueAxis& axis_y,
                                double swr)
{
    // The clamp keeps the line inside the plot: with a y axis of 1 to 3, an swr of 5 draws the
    // line at 3.
    const double y = qBound(axis_y.min(), swr, axis_y.max());
    const QPointF from = chart->mapToScene(chart->mapToPosition(QPointF(axis_x.min(), y), series));
    const QPointF to = chart->mapToScene(chart->mapToPosition(QPointF(axis_x.max(), y), series));
    _line->setLine(QLineF(from, to));
    _line->show();
}

void SweepLimitMarker::showCircle(QtCharts::QChart* chart, double swr, double zoom)
{
    const QRectF plot = chart->plotArea();
    // g is the reflection coefficient's magnitude: swr 2 gives 1/3 and swr 1 gives 0, which max
    // lifts to 0.01 so the circle keeps a size.
    const double g = (swr - 1.0) / (swr + 1.0);
    // Example: a 300 by 400 plot, swr 2 and zoom 1 give 1/3 * 300 - 4 = 96.
    const double diameter = zoom * (std::max(0.01, g) * std::min(plot.width(), plot.height()) - 4.0);
    const QPointF centre = chart->mapToScene(plot.center());
    _circle->setRect(QRectF(centre.x() - diameter / 2, centre.y() - diameter / 2, diameter, diameter));
    _circle->show();
}

} // namespace ZChart::Abstract
