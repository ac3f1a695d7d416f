#pragma once

#include "core/common/IComponentSettings.h"

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QVector>
#include <memory>
#include <vector>

namespace QtCharts {
class QAbstractAxis;
class QChart;
class QLineSeries;
} // namespace QtCharts

namespace ZChart::Abstract {

// What a trace series store needs of the chart view it draws on: the chart and the two value axes,
// each null while the view has none.
class ITraceSeriesHost {
public:
    virtual QtCharts::QChart* traceChart() const = 0;
    virtual QtCharts::QAbstractAxis* traceAxisX() const = 0;
    virtual QtCharts::QAbstractAxis* traceAxisY() const = 0;

protected:
    ~ITraceSeriesHost() = default;
};

// The line series of one stored trace in a chart view, one per channel the trace can hold; only the
// series of the channel the view shows is on its chart, and only while it holds points.
class ATraceSeriesStore : public QObject, public ZCore::IComponentSettings {
    Q_OBJECT
    Q_INTERFACES(ZCore::IComponentSettings)

public:
    // Takes the series off the chart.
    ~ATraceSeriesStore() override;

    void generateDefaultSettings(ZCore::ZSettings* settings) override { (void)settings; }

    // Converts the trace for the view's channel and chart type and puts that channel's series alone on the
    // chart; an empty conversion leaves no series on it, and the series keeps its previous points.
    void reloadSeries();
    void removeFromChart();

    // The series of the channel the view shows.
    QtCharts::QLineSeries* shownSeries() const { return seriesAt(shownSlot()); }
    void setShownSeriesColor(const QColor& color) { setSlotColor(shownSlot(), color); }
    void setShownSeriesVisible(bool visible) { setSlotVisible(shownSlot(), visible); }

protected:
    // Neither is owned; series_count line series are made, without a parent.
    ATraceSeriesStore(ITraceSeriesHost* chart_view, int series_count);

    // Slots outside the store's series are clamped into them.
    QtCharts::QLineSeries* seriesAt(int slot) const;
    int seriesCount() const { return int(_series.size()); }
    void setSlotColor(int slot, const QColor& color);
    // Emits through changedVisibility even when the visibility stays.
    void setSlotVisible(int slot, bool visible);
    // "is_visible" of a series in the group the caller opened; a missing or unreadable value means
    // visible. The restore emits nothing.
    void saveVisibility(ZCore::ZSettings* settings, int slot) const;
    void restoreVisibility(ZCore::ZSettings* settings, int slot);

    // The slot of the channel the view shows.
    virtual int shownSlot() const = 0;
    // The trace converted for the view's channel and chart type.
    virtual QVector<QPointF> shownPoints() const = 0;
    // The mode's signals.
    virtual void changedColor(int slot) = 0;
    virtual void changedVisibility(int slot) = 0;

    ITraceSeriesHost* _chart_view;

private:
    std::vector<std::unique_ptr<QtCharts::QLineSeries>> _series;
};

} // namespace ZChart::Abstract
