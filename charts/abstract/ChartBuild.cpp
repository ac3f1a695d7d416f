#include "charts/abstract/ChartBuild.h"

#include "charts/abstract/AxisAutoRange.h"

#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QPointer>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QValueAxis>
#include <cmath>

namespace ZChart::Abstract::ChartBuild {

namespace {

// Set on an axis whose labels follow its ticks: the most decimals, the tick count it was given, that it is
// followed, and that its own count is being changed.
const char* MOST_DECIMALS_PROPERTY = "tqs_most_label_decimals";
const char* GIVEN_TICKS_PROPERTY = "tqs_given_ticks";
const char* FITTED_PROPERTY = "tqs_tick_labels_fitted";
const char* FITTING_PROPERTY = "tqs_tick_labels_fitting";
// The chart shares its width among the labels of a horizontal axis, less its margins and this much; each
// label then leaves this much of its share empty (measured on the charts of Qt 5.15, a little wider).
constexpr qreal AXIS_INSET = 10.0;
constexpr qreal LABEL_SHARE_LEFT = 12.0;

qreal widestLabel(const QtCharts::QValueAxis* axis, int ticks, int decimals)
{
    const QFontMetricsF metrics(axis->labelsFont());
    qreal widest = 0.0;
    for (int i = 0; i < ticks; ++i)
        widest = std::max(widest,
                          metrics.horizontalAdvance(QString::number(
                              AxisAutoRange::tickValue(axis->min(), axis->max(), ticks, i), 'f', decimals)));
    return widest;
}

void fitTicks(const QtCharts::QChart* chart, QtCharts::QValueAxis* axis)
{
    if (axis->property(FITTING_PROPERTY).toBool())
        return;
    const int most = axis->property(MOST_DECIMALS_PROPERTY).toInt();
    const int given = std::max(2, axis->property(GIVEN_TICKS_PROPERTY).toInt());
    // Nothing laid out yet: the count given.
    const qreal room =
        chart && chart->plotArea().width() > 0.0
            ? chart->size().width() - chart->margins().left() - chart->margins().right() - AXIS_INSET
            : 0.0;
    const auto cut = [&](int ticks, int decimals) {
        return room > 0.0 && room / ticks - LABEL_SHARE_LEFT < widestLabel(axis, ticks, decimals);
    };
    // The format's decimals while the labels fit; where they would be cut, the decimals the ticks need,
    // then fewer ticks.
    int ticks = given;
    int decimals = most;
    if (cut(ticks, decimals)) {
        decimals = AxisAutoRange::tickDecimals(axis->min(), axis->max(), ticks, most);
        while (ticks > 2 && cut(ticks, decimals)) {
            --ticks;
            decimals = AxisAutoRange::tickDecimals(axis->min(), axis->max(), ticks, most);
        }
    }
    axis->setProperty(FITTING_PROPERTY, true);
    axis->setLabelFormat(QStringLiteral("%.%1f").arg(decimals));
    axis->setTickCount(ticks);
    axis->setProperty(FITTING_PROPERTY, false);
}

} // namespace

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

void fitTickLabels(QtCharts::QValueAxis* axis, int most_decimals)
{
    if (!axis)
        return;
    // The chart holds its axes through its data set.
    QtCharts::QChart* chart = nullptr;
    for (QObject* owner = axis->parent(); owner && !chart; owner = owner->parent())
        chart = qobject_cast<QtCharts::QChart*>(owner);
    axis->setProperty(MOST_DECIMALS_PROPERTY, most_decimals);
    if (!axis->property(FITTED_PROPERTY).toBool()) {
        axis->setProperty(FITTED_PROPERTY, true);
        axis->setProperty(GIVEN_TICKS_PROPERTY, axis->tickCount());
        const QPointer<QtCharts::QChart> guarded = chart;
        const auto fit = [guarded, axis] { fitTicks(guarded, axis); };
        QObject::connect(axis, &QtCharts::QValueAxis::rangeChanged, axis, fit);
        QObject::connect(axis, &QtCharts::QValueAxis::labelsFontChanged, axis, fit);
        // A count set from outside is the one given.
        QObject::connect(axis, &QtCharts::QValueAxis::tickCountChanged, axis, [fit, axis](int count) {
            if (axis->property(FITTING_PROPERTY).toBool())
                return;
            axis->setProperty(GIVEN_TICKS_PROPERTY, count);
            fit();
        });
        if (chart)
            QObject::connect(chart, &QtCharts::QChart::plotAreaChanged, axis, fit);
    }
    fitTicks(chart, axis);
}

} // namespace ZChart::Abstract::ChartBuild
