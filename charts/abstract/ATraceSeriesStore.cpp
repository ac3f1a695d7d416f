/*
 * Implements the line series of one stored trace. The constructor makes the series, reloadSeries
 * takes them all off the chart and puts only the shown slot's converted points back with the
 * host's axes, and the slot setters change a series and then call the mode's change hook.
 */
#include "charts/abstract/ATraceSeriesStore.h"

#include "charts/abstract/config/ConfigSettings.h"
#include "core/common/ZAssert.h"
#include "core/managers/stm/ZSettings.h"

#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

namespace ZChart::Abstract {

namespace {

const QString IS_VISIBLE_KEY = QStringLiteral("is_visible");

} // namespace

ATraceSeriesStore::ATraceSeriesStore(ITraceSeriesHost* chart_view, int series_count) : _chart_view(chart_view)
{
    Z_ASSERT((_chart_view) != nullptr);
    // At least one series is made, so the clamp in seriesAt always has a series to land on; a
    // series_count of 0 gives one series.
    for (int i = 0; i < std::max(1, series_count); ++i)
        _series.push_back(std::make_unique<QtCharts::QLineSeries>());
}

ATraceSeriesStore::~ATraceSeriesStore()
{
    // Each series leaves its chart before the vector's unique_ptrs delete it.
    removeFromChart();
}

QtCharts::QLineSeries* ATraceSeriesStore::seriesAt(int slot) const
{
    // With three series, slot 5 gives series 2 and slot -1 gives series 0.
    return _series[size_t(qBound(0, slot, seriesCount() - 1))].get();
}

void ATraceSeriesStore::reloadSeries()
{
    // Removing first leaves only the new shown series on the chart after a channel change, and
    // none after an empty conversion.
    removeFromChart();
    if (!_chart_view)
        return;
    const QVector<QPointF> points = shownPoints();
    if (points.isEmpty())
        return;
    QtCharts::QLineSeries* line = shownSeries();
    line->clear();
    line->replace(points);
    QtCharts::QChart* chart = _chart_view->traceChart();
    // Without a chart the series keeps the points, and a later reload adds it.
    if (!chart || line->chart() || line->count() == 0)
        return;
    chart->addSeries(line);
    // Whichever axes the host has are attached; a null axis is skipped.
    for (QtCharts::QAbstractAxis* axis : {_chart_view->traceAxisX(), _chart_view->traceAxisY()})
        if (axis)
            line->attachAxis(axis);
}

void ATraceSeriesStore::removeFromChart()
{
    for (const auto& line : _series)
        if (QtCharts::QChart* chart = line->chart())
            chart->removeSeries(line.get());
}

void ATraceSeriesStore::setSlotColor(int slot, const QColor& color)
{
    seriesAt(slot)->setColor(color);
    // The hook runs after the change, so the mode reads the new colour.
    changedColor(slot);
}

void ATraceSeriesStore::setSlotVisible(int slot, bool visible)
{
    seriesAt(slot)->setVisible(visible);
    changedVisibility(slot);
}

void ATraceSeriesStore::saveVisibility(ZCore::ZSettings* settings, int slot) const
{
    settings->setValue(IS_VISIBLE_KEY, seriesAt(slot)->isVisible());
}

void ATraceSeriesStore::restoreVisibility(ZCore::ZSettings* settings, int slot)
{
    seriesAt(slot)->setVisible(ZChart::Config::readKey<bool>(settings, IS_VISIBLE_KEY, true));
}

} // namespace ZChart::Abstract
