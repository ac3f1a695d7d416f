#pragma once

#include "core/common/IComponentSettings.h"
#include "core/services/HX/ds/EHXScanChannels.h"

#include <QColor>
#include <QObject>
#include <array>
#include <memory>

namespace QtCharts {
class QAbstractSeries;
class QLineSeries;
} // namespace QtCharts

namespace ZChart::HX {

class HXTraceDataCache;
class ZHXChartView;

// The two line series of one stored trace in a chart view (S11 and S21); only the series of the view's
// channel is on the chart. Keeps the series' visibility in the view's profile.
class HXTraceSeriesStore : public QObject, public ZCore::IComponentSettings {
    Q_OBJECT
    Q_INTERFACES(ZCore::IComponentSettings)

public:
    // Neither is owned. Shows the trace at once.
    HXTraceSeriesStore(ZHXChartView* chart_view, HXTraceDataCache* trace_cache);
    // Takes the series off the chart.
    ~HXTraceSeriesStore() override;

    void generateDefaultSettings(ZCore::ZSettings* settings) override { (void)settings; }
    // "S11" and "S21" groups with "is_visible".
    void saveSettings(ZCore::ZSettings* settings) override;
    // A missing or unreadable "is_visible" means visible; nothing is emitted.
    void restoreSettings(ZCore::ZSettings* settings) override;

    // Converts the trace for the view's channel and chart type and puts that channel's series alone on
    // the chart; an empty conversion leaves no series on it.
    void reloadSeries();
    void removeFromChart();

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

private:
    QtCharts::QLineSeries* series(ZData::HX::EHXScanChannels channel) const;

    ZHXChartView* _chart_view;
    HXTraceDataCache* _trace_cache;
    // Entry 0 S11, entry 1 S21.
    std::array<std::unique_ptr<QtCharts::QLineSeries>, 2> _series;
};

} // namespace ZChart::HX
