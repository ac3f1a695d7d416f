#pragma once

#include <QColor>
#include <QVector>

namespace QtCharts {
class QChart;
class QChartView;
class QValueAxis;
} // namespace QtCharts

// Pieces of chart construction that the simple views of the chart-only and test classes share.
namespace ZChart::Abstract::ChartBuild {

// The series colours; every colour after the first takes the given alpha.
QVector<QColor> seriesPalette(qreal alpha_after_first = 1.0);

// A new chart without parent made the view's chart; the view's previous chart is deleted.
QtCharts::QChart* installNewChart(QtCharts::QChartView* view);
// Dark theme, no animation, no layout margins, square background, 18-pixel title.
void applyDarkLook(QtCharts::QChart* chart);
// The same without the theme: no animation, no layout margins, square background without drop shadow, the
// title's pixel size.
void applyPlainLook(QtCharts::QChart* chart, int title_pixel_size = 18);
// Value axes added at the bottom (x) and at the left (y), both with the x axis's title font at
// 16 pixels, with 5 and 7 ticks.
void createValueAxes(QtCharts::QChart* chart, QtCharts::QValueAxis*& axis_x, QtCharts::QValueAxis*& axis_y);
// Removes the axis from the chart, deletes it and clears the pointer.
void deleteAxis(QtCharts::QChart* chart, QtCharts::QValueAxis*& axis);
// Keeps the fixed ticks of an axis of a chart readable for as long as the axis lives: their labels keep
// most_decimals while they fit side by side; where the plot is too narrow for them they get the fewest
// decimals that show the ticks exactly ("100" rather than "100.000"), and where that is still too wide the
// axis shows fewer ticks than it was given (the count given comes back once they fit). A later call
// changes the most.
void fitTickLabels(QtCharts::QValueAxis* axis, int most_decimals);

} // namespace ZChart::Abstract::ChartBuild
