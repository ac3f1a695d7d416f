#pragma once

#include "charts/abstract/ATraceSeriesStore.h"

#include <QColor>

namespace ZChart::TQ {

class TQTraceDataCache;
class ZTQChartView;

// The line series of one stored trace in a reflectometer chart view; on the chart while it holds points.
// Keeps the series' visibility in the view's profile.
class TQTraceSeriesStore : public Abstract::ATraceSeriesStore {
    Q_OBJECT

public:
    // Neither is owned. Shows the trace at once.
    TQTraceSeriesStore(ZTQChartView* chart_view, TQTraceDataCache* trace_cache);

    // "is_visible" in the group the caller opened.
    void saveSettings(ZCore::ZSettings* settings) override;
    // A missing or unreadable "is_visible" means visible; nothing is emitted.
    void restoreSettings(ZCore::ZSettings* settings) override;

    // Refills the series for the view's current chart type.
    void updateSeries() { reloadSeries(); }

    QtCharts::QLineSeries* getSeries() const { return shownSeries(); }
    QColor getSeriesColor() const;
    void setSeriesColor(const QColor& color) { setShownSeriesColor(color); }
    bool isSeriesVisible() const;
    // Emits even when the visibility stays.
    void setSeriesVisible(bool visible) { setShownSeriesVisible(visible); }
    bool isSeriesEmpty() const;

signals:
    void signalChangedSeriesVisibility();
    void signalChangedSeriesColor();

protected:
    int shownSlot() const override { return 0; }
    QVector<QPointF> shownPoints() const override;
    void changedColor(int slot) override;
    void changedVisibility(int slot) override;

private:
    ZTQChartView* _tq_view;
    TQTraceDataCache* _trace_cache;
};

} // namespace ZChart::TQ
