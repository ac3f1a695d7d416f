#pragma once

#include "charts/abstract/ATraceSeriesStore.h"

#include <QColor>

namespace ZChart::Abstract {

// The one line series of a stored trace in a chart view of a scalar mode; on the chart while it holds
// points. Keeps the series' visibility in the view's profile.
class ASingleTraceSeriesStore : public ATraceSeriesStore {
    Q_OBJECT

public:
    // "is_visible" in the group the caller opened.
    void saveSettings(ZCore::ZSettings* settings) override;
    // A missing or unreadable "is_visible" means visible; nothing is emitted.
    void restoreSettings(ZCore::ZSettings* settings) override;

    // Refills the series for the view's current chart type; an empty trace takes it off the chart and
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
    // The view is not owned.
    explicit ASingleTraceSeriesStore(ITraceSeriesHost* chart_view) : ATraceSeriesStore(chart_view, 1) {}

    int shownSlot() const override { return 0; }
    void changedColor(int slot) override;
    void changedVisibility(int slot) override;
};

} // namespace ZChart::Abstract
