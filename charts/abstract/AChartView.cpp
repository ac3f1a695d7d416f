/*
 * Base chart view that builds a red selection frame and its chart with the service load cycle,
 * applies one of two colour themes and maps mouse input to marks. load builds the view only when
 * no frame exists, and unload destroys it before unloading the service, so the frame pointer
 * doubles as the built flag.
 */
#include "charts/abstract/AChartView.h"

#include <QGraphicsProxyWidget>

#include <QBrush>
#include <QColor>
#include <QGraphicsObject>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QResizeEvent>
#include <QtCharts/QAbstractAxis>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <cmath>
#include <iterator>

namespace ZChart::Abstract {

namespace {

struct ThemeColors {
    QColor chart_background;
    QColor plot_area_background;
    QColor text; // chart title, axis labels and titles, axis lines
    QColor grid_line;
};

// There are two themes, so the valid indices are 0 and 1. slotThemeChanged ignores other indices,
// and themeColours reports false for them.
const ThemeColors THEMES[] = {
    {Qt::white, Qt::white, Qt::black, QColor(200, 200, 200)},
    {QColor(42, 42, 42), QColor(32, 32, 32), Qt::white, QColor(80, 80, 80)},
};

constexpr int SIZE_HINT_WIDTH = 320;
constexpr int SIZE_HINT_HEIGHT = 240;

} // namespace

AChartView::AChartView(QWidget* parent) : QtCharts::QChartView(parent) {}

AChartView::~AChartView() = default;

QString AChartView::tag() const
{
    return QStringLiteral("AChartView");
}

void AChartView::setupView()
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QSize AChartView::sizeHint() const
{
    return QSize(SIZE_HINT_WIDTH, SIZE_HINT_HEIGHT);
}

bool AChartView::load()
{
    if (!AService::load())
        return false;
    // A view whose last unload failed is still built; building it again would stack a second frame.
    if (!_selection_frame)
        create();
    return loadActive();
}

bool AChartView::unload()
{
    // If the subclass refuses to deactivate, the view stays built and loaded, and a later load
    // detects this through the frame.
    if (!unloadActive())
        return false;
    if (_selection_frame)
        destroy();
    AService::unload();
    hide();
    return true;
}

void AChartView::create()
{
    auto frame = std::make_unique<QGraphicsRectItem>();
    frame->setPen(QPen(QBrush(Qt::red, Qt::SolidPattern), 4.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    frame->hide();
    frame->setZValue(1.0);
    // Clicks go through to the chart and the items under the frame.
    frame->setAcceptHoverEvents(false);
    frame->setAcceptTouchEvents(false);
    frame->setAcceptedMouseButtons(Qt::NoButton);
    scene()->addItem(frame.get());
    frame->setRect(sceneRect());
    // The frame pointer is set before createChart, so a subclass's createChart already sees the
    // view as built.
    _selection_frame = std::move(frame);
    createChart();
}

void AChartView::destroy()
{
    if (_selection_frame) {
        scene()->removeItem(_selection_frame.get());
        _selection_frame.reset();
    }
    destroyChart();
}

void AChartView::select()
{
    _is_selected = true;
    // A view that is not built has nothing to show and nothing to announce.
    if (!_selection_frame)
        return;
    _selection_frame->show();
    emit signalWasSelected();
}

void AChartView::setSelected(bool selected)
{
    // Unlike select, this needs no built view and emits no signalWasSelected; the flag is kept
    // either way.
    _is_selected = selected;
    if (_selection_frame)
        _selection_frame->setVisible(selected);
}

void AChartView::slotThemeChanged(int themeIndex)
{
    QtCharts::QChart* view_chart = chart();
    if (!view_chart || themeIndex < 0 || themeIndex >= int(std::size(THEMES)))
        return;
    const ThemeColors& theme = THEMES[themeIndex];
    view_chart->setBackgroundBrush(QBrush(theme.chart_background, Qt::SolidPattern));
    view_chart->setPlotAreaBackgroundBrush(QBrush(theme.plot_area_background, Qt::SolidPattern));
    view_chart->setPlotAreaBackgroundVisible(true);
    view_chart->setTitleBrush(QBrush(theme.text, Qt::SolidPattern));
    const auto axes = view_chart->axes(Qt::Horizontal | Qt::Vertical);
    for (QtCharts::QAbstractAxis* axis : axes) {
        axis->setLabelsBrush(QBrush(theme.text, Qt::SolidPattern));
        axis->setTitleBrush(QBrush(theme.text, Qt::SolidPattern));
        axis->setLinePenColor(theme.text);
        axis->setGridLineColor(theme.grid_line);
    }
    // The index is stored only after the colours are set, so themeColours reports the theme
    // actually applied by the time themeApplied runs.
    _theme_index = themeIndex;
    themeApplied();
}

// Fills both colours from the last applied theme. It returns false, leaving the outputs untouched,
// while _theme_index is outside the table.
bool AChartView::themeColours(QColor& plot_area, QColor& grid_line) const
{
    if (_theme_index < 0 || _theme_index >= int(std::size(THEMES)))
        return false;
    plot_area = THEMES[_theme_index].plot_area_background;
    grid_line = THEMES[_theme_index].grid_line;
    return true;
}

void AChartView::setChartArrange(qint32 corner)
{
    _chart_arrange = corner;
}

qint32 AChartView::getChartArrange() const
{
    return _chart_arrange;
}

void AChartView::mousePressEvent(QMouseEvent* event)
{
    // Arrow keys and Delete act on the selected mark: the pressed one must hold the keyboard.
    if (event->button() == Qt::LeftButton) {
        // items lists the topmost item first, so the mark drawn on top wins. The loop stops at the
        // first object that selectMarkObject accepts.
        for (QGraphicsItem* item : items(event->pos())) {
            QGraphicsObject* object = item->toGraphicsObject();
            if (object && selectMarkObject(object))
                break;
        }
    }
    QtCharts::QChartView::mousePressEvent(event);
    // select runs after the base handler on every press, so any click in the view selects it.
    select();
}

void AChartView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QtCharts::QLineSeries* series = event->button() == Qt::LeftButton ? marksSeries() : nullptr;
    // Only a left double click on a non-empty marks series that creates a mark is consumed;
    // otherwise the base handler runs.
    if (series && series->count() > 0 && createMarkAt(markValueAt(event->pos())))
        return;
    QtCharts::QChartView::mouseDoubleClickEvent(event);
}

// Returns the index of the series point nearest the click in value coordinates, or -1 when there
// is no series, no chart or no points. With in_plane false only the x distance counts: for points
// at x 1, 2 and 4 and a click at x 2.9, the distances are 1.9, 0.9 and 1.1, giving index 1. A tie
// keeps the lower index.
int AChartView::nearestPointIndex(QtCharts::QLineSeries* series, const QPoint& pos, bool in_plane) const
{
    QtCharts::QChart* view_chart = chart();
    if (!series || !view_chart || series->count() == 0)
        return -1;
    const QPointF value = view_chart->mapToValue(view_chart->mapFromScene(mapToScene(pos)), series);
    const QVector<QPointF> points = series->pointsVector();
    const auto distance = [&](const QPointF& point) {
        return in_plane ? std::hypot(point.x() - value.x(), point.y() - value.y())
                        : std::abs(point.x() - value.x());
    };
    int best = 0;
    double best_distance = distance(points[0]);
    for (int k = 1; k < points.size(); ++k) {
        const double d = distance(points[k]);
        if (d < best_distance) {
            best = k;
            best_distance = d;
        }
    }
    return best;
}

void AChartView::resizeEvent(QResizeEvent* event)
{
    // The scene rect follows the widget size before the base handler lays out the chart, and the
    // frame then matches it.
    scene()->setSceneRect(QRectF(QPointF(0, 0), event->size()));
    QtCharts::QChartView::resizeEvent(event);
    if (_selection_frame)
        _selection_frame->setRect(sceneRect());
}

QRectF AChartView::shownSceneRect(const QGraphicsProxyWidget* proxy)
{
    return proxy && proxy->isVisible() && proxy->widget() && proxy->widget()->isVisible()
               ? proxy->sceneBoundingRect()
               : QRectF();
}

} // namespace ZChart::Abstract
