#pragma once

#include "charts/abstract/ATraceSeriesStore.h"
#include "core/services/HX/ds/EHXScanChannels.h"

#include <QColor>

namespace QtCharts {
class QAbstractSeries;
} // namespace QtCharts

namespace ZChart::HX {

class HXTraceDataCache;
class ZHXChartView;

// The two line series of one stored trace in a chart view (S11 and S21); only the series of the view's
// channel is on the chart. Keeps the series' visibility in the view's profile.
class HXTraceSeriesStore : public Abstract::ATraceSeriesStore {
    Q_OBJECT

public:
    // Neither is owned. Shows the trace at once.
    HXTraceSeriesStore(ZHXChartView* chart_view, HXTraceDataCache* trace_cache);

    // "S11" and "S21" groups with "is_visible".
    void saveSettings(ZCore::ZSettings* settings) override;
    // A missing or unreadable "is_visible" means visible; nothing is emitted.
    void restoreSettings(ZCore::ZSettings* settings) override;

    // Channels outside S11 .. S21 are clamped into that range.
    QtCharts::QAbstractSeries* getSeries(ZData::HX::EHXScanChannels channel) const;
    QColor getSeriesColor(ZData::HX::EHXScanChannels channel) const;
    void setSeriesColor(ZData::HX::EHXScanChannels channel, const QColor& color);
    bool isSeriesVisible(ZData::HX::EHXScanChannels channel) const;
    void setSeriesVisible(ZData::HX::EHXScanChannels channel, bool visible);
    bool isSeriesEmpty(ZData::HX::EHXScanChannels channel) const;

signals:
    void signalChangedSeriesVisibility(ZData::HX::EHXScanChannels target_scan_channel);
    void signalChangedSeriesColor(ZData::HX::EHXScanChannels target_scan_channel);

protected:
    int shownSlot() const override;
    QVector<QPointF> shownPoints() const override;
    void changedColor(int slot) override;
    void changedVisibility(int slot) override;

private:
    ZHXChartView* _hx_view;
    HXTraceDataCache* _trace_cache;
};

} // namespace ZChart::HX
