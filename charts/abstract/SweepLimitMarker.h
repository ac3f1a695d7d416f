#pragma once

class QGraphicsEllipseItem;
class QGraphicsLineItem;
class QGraphicsScene;

namespace QtCharts {
class QChart;
class QLineSeries;
class QValueAxis;
} // namespace QtCharts

namespace ZChart::Abstract {

// The SWR limit a sweep view marks: a red line across the plot at the limit on an SWR chart, a red
// circle of the limit's reflection coefficient about the plot's centre on a Smith or polar chart. Both
// are items of the view's scene, hidden until shown, above the chart and the selection frame.
class SweepLimitMarker {
public:
    void create(QGraphicsScene* scene);
    void destroy(QGraphicsScene* scene);
    bool exists() const { return _line && _circle; }

    QGraphicsLineItem* line() const { return _line; }
    QGraphicsEllipseItem* circle() const { return _circle; }

    void hide();
    // The line at y = swr, clamped into the y axis, from the x axis's minimum to its maximum.
    void showLine(QtCharts::QChart* chart, QtCharts::QLineSeries* series, const QtCharts::QValueAxis& axis_x,
                  const QtCharts::QValueAxis& axis_y, double swr);
    // The circle whose diameter is the reflection coefficient of swr times the plot's shorter side, zoomed.
    void showCircle(QtCharts::QChart* chart, double swr, double zoom);

private:
    QGraphicsLineItem* _line = nullptr;
    QGraphicsEllipseItem* _circle = nullptr;
};

} // namespace ZChart::Abstract
