#include "charts/abstract/ChartBuild.h"

#include "charts/abstract/AxisAutoRange.h"

#include <QGraphicsLayout>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QValueAxis>
#include <cmath>

namespace ZChart::Abstract::ChartBuild {

QVector<QColor> seriesPalette(qreal alpha_after_first)
{
    QVector<QColor> palette{QColor("#38AD6B"), QColor("#2FACE8"), QColor("#EB8817"), QColor("#EC5EFF"),
                            QColor("#00E5BB"), QColor("#8500E5"), QColor("#FFFFFF")};
    for (int i = 1; i < palette.size(); ++i)
        palette[i].setAlphaF(alpha_after_first);
    return palette;
}

QtCharts::QChart* installNewChart(QtCharts::QChartView* view)
{
    auto* chart = new QtCharts::QChart;
    QtCharts::QChart* previous = view->chart();
    // The view takes the new chart into its scene and only lets go of the previous one.
    view->setChart(chart);
    delete previous;
    return chart;
}

void applyDarkLook(QtCharts::QChart* chart)
{
    chart->setTheme(QtCharts::QChart::ChartThemeDark);
    applyPlainLook(chart);
}

void applyPlainLook(QtCharts::QChart* chart, int title_pixel_size)
{
    chart->setAnimationOptions(QtCharts::QChart::NoAnimation);
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setBackgroundRoundness(0);
    // Some themes give the background a drop shadow: a blur of the whole chart at every repaint, hidden
    // under the opaque square background anyway.
    chart->setDropShadowEnabled(false);
    QFont title_font = chart->titleFont();
    title_font.setPixelSize(title_pixel_size);
    chart->setTitleFont(title_font);
}

void createValueAxes(QtCharts::QChart* chart, QtCharts::QValueAxis*& axis_x, QtCharts::QValueAxis*& axis_y)
{
    axis_x = new QtCharts::QValueAxis;
    axis_y = new QtCharts::QValueAxis;
    QFont title_font = axis_x->titleFont();
    title_font.setPixelSize(16);
    axis_x->setTitleFont(title_font);
    axis_y->setTitleFont(title_font);
    axis_x->setTickCount(5);
    axis_y->setTickCount(7);
    chart->addAxis(axis_x, Qt::AlignBottom);
    chart->addAxis(axis_y, Qt::AlignLeft);
}

void deleteAxis(QtCharts::QChart* chart, QtCharts::QValueAxis*& axis)
{
    if (!axis)
        return;
    if (chart)
        chart->removeAxis(axis);
    delete axis;
    axis = nullptr;
}

void keepNiceTicks(QtCharts::QValueAxis* axis)
{
    if (!axis)
        return;
    const auto apply = [axis] {
        const int count = axis->tickCount();
        const double span = axis->max() - axis->min();
        if (count < 2 || !std::isfinite(span) || span <= 0.0)
            return;
        const double step = span / double(count - 1);
        if (AxisAutoRange::isRoundStep(step)) {
            axis->setTickType(QtCharts::QValueAxis::TicksFixed);
            return;
        }
        // Multiples of the step: zero, when within the range, is a tick of its own.
        axis->setTickAnchor(0.0);
        axis->setTickInterval(AxisAutoRange::niceStep(step));
        axis->setTickType(QtCharts::QValueAxis::TicksDynamic);
    };
    QObject::connect(axis, &QtCharts::QValueAxis::rangeChanged, axis, apply);
    QObject::connect(axis, &QtCharts::QValueAxis::tickCountChanged, axis, apply);
    apply();
}

} // namespace ZChart::Abstract::ChartBuild
