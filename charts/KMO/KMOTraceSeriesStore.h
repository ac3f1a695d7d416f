#pragma once

#include "charts/abstract/ATraceSeriesStore.h"

#include <QColor>

namespace ZChart::KMO {

class KMOTraceDataCache;
class ZKMOChartView;

// The line series of one stored spectrum trace in a chart view; it is on the chart while it holds
// points. Keeps the series' visibility in the view's profile.
class KMOTraceSeriesStore : public Abstract::ATraceSeriesStore {
    Q_OBJECT

public:
    // Neither is owned. Shows the trace at once.
    KMOTraceSeriesStore(ZKMOChartView* chart_view, KMOTraceDataCache* trace_cache);

    // "is_visible" in the group the caller opened.
    void saveSettings(ZCore::ZSettings* settings) override;
    // A missing or unreadable "is_visible" means visible; nothing is emitted.
    void restoreSettings(ZCore::ZSettings* settings) override;

    // Rebuilds the series for the view's current chart type; an empty trace takes it off the chart and
    // leaves its old points.
    void updateSeries() { reloadSeries(); }
    QtCharts::QLineSeries* getLineSeries() const { return shownSeries(); }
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
    ZKMOChartView* _kmo_view;
    KMOTraceDataCache* _trace_cache;
};

} // namespace ZChart::KMO
