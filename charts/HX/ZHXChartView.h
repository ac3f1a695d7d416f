#pragma once

#include "charts/abstract/AChartView.h"
#include "core/common/ISettingsRestorable.h"
#include "core/services/abstract/TScanPoint.h"

#include <QColor>
#include <QIcon>
#include <QList>
#include <QMetaObject>
#include <QPointF>
#include <QSizeF>
#include <QTimer>
#include <QVector>
#include <memory>
#include <utility>
#include <vector>

class QGraphicsEllipseItem;
class QGraphicsLineItem;
class QGraphicsProxyWidget;

namespace QtCharts {
class QChart;
class QLineSeries;
class QValueAxis;
} // namespace QtCharts

namespace ZData::HX {
enum class EHXScanChannels : quint16;
class SHXCalibration;
class SHXDataScan;
class SHXTraces;
} // namespace ZData::HX

namespace ZCore {
class ZSettings;
}

namespace ZChart::HX {

class HXTraceDataCache;
class HXTraceSeriesStore;
class ZHXChartConfig;
class HXChartAxesTransformer;
class HXChartScanDataProcessor;
class HXDataMarkProcessor;
class ZHXMark;
class ZHXMarksStore;
class ZHXMarksTable;

// Chart view of the two-port class: one scan channel (S11 or S21) in one chart type.
class ZHXChartView : public Abstract::AChartView, public ZCore::ISettingsRestorable {
    Q_OBJECT

public:
    static constexpr quint16 NO_SCAN_CHANNEL = 0xFFFF;
    static constexpr int PALETTE_SIZE = 7;

    explicit ZHXChartView(QWidget* parent = nullptr);
    ~ZHXChartView() override;

    QString tag() const override;

    void setupView() override;
    void initDependencies() override;
    // Settings, language and the traces service; the traces store's signals are connected once per store.
    bool loadConnections() override;
    bool unloadConnections() override;
    void loadResources() override;
    void unloadResources() override;

    void setChartArrange(qint32 corner) override;
    qint32 getChartArrange() const override;

    bool loadActive() override;
    bool unloadActive() override;
    bool loadActiveConnections() override;
    bool unloadActiveConnections() override;

    void setChartType(quint16 type);
    void setScanChannel(quint16 channel);
    // Converts the service's points of the view's channel and puts them on the live series, at once.
    void refreshScanSeries();
    // Series 0 is the live series, series n the view channel's series of stored trace n - 1; null
    // beyond the stored traces.
    QtCharts::QLineSeries* getSeries(quint16 series_idx) const;
    bool isValidSeriesIndex(quint16 series_idx) const;
    // Number of stored traces shown as series; none until the traces are followed.
    int traceSeriesCount() const { return int(_trace_series_stores.size()); }
    // The series store of stored trace index (0 based); null outside the stored traces.
    HXTraceSeriesStore* getTraceSeries(int index) const;
    // Shows or hides the view channel's series of every stored trace.
    void setTraceSeriesVisible(bool visible);
    void updateSeriesExtrema(quint16 series_idx);
    const QVector<QVector<int>>& getDTFPeaks() const { return _dtf_peaks; }
    const QVector<std::pair<int, int>>& getMinMaxIndices() const { return _min_max_indices; }
    bool isScanDataReady() const { return _is_scan_data_ready; }

    // "Charts" / corner: the tick choices, the channel and the chart type, the records of the
    // configuration, the marks and the visibility of the stored traces saved to files.
    void generateDefaultSettings() override;
    void saveSettings() override;
    void restoreSettings() override;
    // Restores what needs drawn data (the marks) once after each restore; run by every new slice.
    void restoreSeriesDependent();

    // Rebuilding, re-converting and recolouring the series of the stored traces.
    void removeTraceSeries();
    void refreshTraceSeries();
    void recolourTraceSeries();

    bool isSmithOrPolar() const;
    // X unit: EHXChartTargetUnits (MHz, or ns / metres for DTF by its domain).
    quint16 getTargetUnits() const;
    // DTF window in domain units, else the scan range in MHz.
    void getXRange(double& min, double& max) const;
    // The SMITH or POLAR record's zoom; 1.0 for other types.
    double getZoomFactor() const;
    void setZoomFactor(double zoom);
    // The point with its index clamped to the series; (0, 0) for an empty series.
    QPointF seriesPointAt(quint16 series_idx, int point_idx) const;
    // Frequency in MHz of a point of a series; 0.0 where no scan point stands behind it.
    double getPointFrequency(quint16 series_idx, int point_idx) const;
    // X of the series point nearest to a view position (its frequency in MHz on SMITH and POLAR).
    double valueAtScenePos(quint16 series_idx, const QPoint& pos) const;
    void updateChartAppearance();
    void updateLimitLine();
    void setXUseAltTicks(bool use);
    void setYUseAltTicks(bool use);
    bool isXUseAltTicks() const;
    bool isYUseAltTicks() const;
    void setMarksSeriesIndex(quint16 series_idx) { _marks_series_index = series_idx; }
    quint16 getMarksSeriesIndex() const { return _marks_series_index; }
    // Colour of the live series (0) and of stored traces 1 to 6, shared by every two-port view.
    static QColor paletteColor(int index);
    QGraphicsLineItem* getLimitLine() const { return _limit_line; }
    QGraphicsEllipseItem* getLimitCircle() const { return _limit_circle; }

    // Exists while the view's resources are loaded.
    ZHXChartConfig* getConfig() const { return _config.get(); }
    // The configuration's chart type; 0xFFFF without a configuration.
    quint16 getChartType() const;
    quint16 getScanChannel() const { return _scan_channel; }
    QtCharts::QValueAxis* getAxisX() const { return _axis_x; }
    QtCharts::QValueAxis* getAxisY() const { return _axis_y; }
    QtCharts::QLineSeries* getMainSeries() const { return _scan_series; }
    HXChartAxesTransformer* getAxesTransformer() const { return _axes_transformer.get(); }
    HXChartScanDataProcessor* getScanDataProcessor() const { return _scan_processor.get(); }
    HXDataMarkProcessor* getDataMarkProcessor() const { return _mark_processor.get(); }
    // Both exist between create and destroy.
    ZHXMarksStore* getMarksStore() const { return _marks_store.get(); }
    ZHXMarksTable* getMarksTable() const { return _marks_table; }
    // Plot-area width and height over the side of the drawn Smith or polar background.
    const QSizeF& getChartImageScale() const { return _img_scale; }

signals:
    void signalChangedChartType();
    void signalChangedScanChannel();
    void signalConfigChangesApplied();
    void signalAxesRangeChanged(double min, double max);
    void signalLoadedTrace(int new_trace_data_index);
    void signalRemovingTrace(int removing_trace_data_index);
    void signalRemovedTrace(int removing_trace_data_index);
    void signalClearingTraces();

public slots:
    void slotThemeChanged(int theme_index) override;
    void slotLangLoaded();
    void slotRangeChanged();
    void slotGotScanChannelData(ZData::HX::EHXScanChannels target_channel);
    void slotScanClearedBuffersData();
    void slotScanProcessedLastSlice();
    void slotConfigChanged();
    void slotPlotAreaChanged();
    void slotTracesRestoringSettings();
    void slotTracesSavedMemoryFile();
    void slotLoadedTrace(int new_trace_data_index);
    void slotRemovingTrace(int removing_trace_data_index);
    void slotClearedTraces();

protected:
    // Takes the posted first step of a slice's drawing.
    bool event(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // A press on one of the store's marks selects it before the scene hands the press on.
    void mousePressEvent(QMouseEvent* event) override;
    void createChart() override;
    void destroyChart() override;
    void resizeEvent(QResizeEvent* event) override;
    // The Smith and polar grids are drawn again in the theme's colours.
    void themeApplied() override;
    void create() override;
    void destroy() override;

private:
    void updateTitle();
    void applyChartTypeAxes(bool with_titles);
    void connectScanData();
    // Takes the service's points of the view's channel for the next draw; false when there are none for it.
    bool takeScanData();
    // Converts the points taken last and puts them on the live series; nothing when none are waiting.
    void drawScanData();
    void updateChartBackground();
    QString channelName(quint16 channel) const;
    // The topmost mark of this view's store under a view position; null elsewhere.
    ZHXMark* markAt(const QPoint& pos) const;
    // The marks table follows the view's size and plot area.
    void updateMarksTableGeometry();
    // The view channel's series of a stored trace (0 based).
    QtCharts::QLineSeries* traceSeries(int trace_idx) const;
    // Builds the series of every stored trace and gives them the visibility of the "Traces" items.
    void restoreTraceSeries(ZCore::ZSettings* settings);
    // Rewrites "Traces" with one item per stored trace that has a file.
    void saveTraceSeries(ZCore::ZSettings* settings);
    void restoreChartType(quint16 type);
    // The view's channel as a valid series index source: S11 or S21.
    ZData::HX::EHXScanChannels seriesChannel() const;

    ZData::HX::SHXCalibration* _hx_calib = nullptr;
    ZData::HX::SHXDataScan* _hx_ds = nullptr;
    ZData::HX::SHXTraces* _hx_traces = nullptr;
    quint16 _scan_channel = NO_SCAN_CHANNEL;
    std::unique_ptr<ZHXChartConfig> _config;
    std::unique_ptr<HXChartScanDataProcessor> _scan_processor;
    std::unique_ptr<HXDataMarkProcessor> _mark_processor;
    std::unique_ptr<HXChartAxesTransformer> _axes_transformer;
    QtCharts::QChart* _chart = nullptr;
    QtCharts::QLineSeries* _scan_series = nullptr;
    QIcon _img_chart_bg;
    QSizeF _img_scale{1.0, 1.0};
    QtCharts::QValueAxis* _axis_x = nullptr;
    QtCharts::QValueAxis* _axis_y = nullptr;
    QGraphicsLineItem* _limit_line = nullptr;
    QGraphicsEllipseItem* _limit_circle = nullptr;
    QGraphicsProxyWidget* _marks_table_proxy = nullptr;
    // Owned through its proxy.
    ZHXMarksTable* _marks_table = nullptr;
    std::unique_ptr<ZHXMarksStore> _marks_store;
    quint16 _marks_series_index = 0;
    bool _is_scan_data_ready = false;
    bool _skip_dtf_reset = false;
    // Set once the bad chart type was reported, so a sweep opens one message box, not one per slice.
    bool _bad_type_reported = false;
    bool _is_series_restored = false;
    // The trace series follow the traces store; off until the view's restore has built them.
    bool _is_traces_synced = false;
    // One per stored trace, in the traces store's order.
    std::vector<std::unique_ptr<HXTraceDataCache>> _trace_caches;
    std::vector<std::unique_ptr<HXTraceSeriesStore>> _trace_series_stores;
    QVector<QVector<int>> _dtf_peaks;
    QVector<std::pair<int, int>> _min_max_indices;
    // The points of the last processed slice, kept until drawn: a rewind may clear the service's buffers
    // before the posted draw runs.
    QVector<ZData::TScanPoint> _pending_points;
    quint16 _pending_channel = NO_SCAN_CHANNEL;
    bool _has_pending_points = false;
    // A slice's drawing: a posted event of low priority, then the timer.
    bool _draw_posted = false;
    QTimer _draw_timer;
    QMetaObject::Connection _scan_data_connection;
    QList<QMetaObject::Connection> _active_connections;
    QList<QMetaObject::Connection> _connections;
};

} // namespace ZChart::HX
