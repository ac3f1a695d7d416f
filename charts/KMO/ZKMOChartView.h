#pragma once

#include "charts/KMO/EKMOChartType.h"
#include "charts/KMO/IKMOChartHost.h"
#include "charts/KMO/KMOHoldCurves.h"
#include "charts/KMO/KMOWaterfall.h"
#include "charts/abstract/AChartView.h"
#include "charts/abstract/ATraceSeriesStore.h"
#include "charts/abstract/TraceSeriesList.h"
#include "core/common/ISettingsRestorable.h"
#include "core/services/kmo/ds/EKMORangeNo.h"
#include "core/services/kmo/ds/KMOScanPoint.h"

#include <QColor>
#include <QList>
#include <QMetaObject>
#include <QPointF>
#include <QVector>
#include <memory>
#include <utility>

class QGraphicsProxyWidget;

namespace QtCharts {
class QChart;
class QLineSeries;
class QValueAxis;
} // namespace QtCharts

namespace ZData::KMO {
class SKMOCalibration;
class SKMODataScan;
class SKMOTraces;
namespace TrM {
class KMOTraceData;
class KMOTracesStore;
} // namespace TrM
} // namespace ZData::KMO

namespace ZCore {
class ZSettings;
}

namespace ZChart::KMO {

class KMOChartAxesTransformer;
class KMOChartScanDataProcessor;
class KMODataMarkProcessor;
class KMOTraceDataCache;
class KMOTraceSeriesStore;
class ZKMOChartConfig;
class ZKMOMarksStore;
class ZKMOMarksTable;

// Chart view of the spectrum class: the live sweep of the scan range whose number is the view's grid
// position, on a frequency axis in MHz and a power axis.
class ZKMOChartView : public Abstract::AChartView,
                      public ZCore::ISettingsRestorable,
                      public IKMOChartHost,
                      public Abstract::ITraceSeriesHost {
    Q_OBJECT

public:
    // Scan series first, then stored traces 1 to 6.
    static constexpr int PALETTE_SIZE = 7;

    explicit ZKMOChartView(QWidget* parent = nullptr);
    ~ZKMOChartView() override;

    // "ZKMOChartView [ UL ]" and so on.
    QString tag() const override;

    void setupView() override;
    void initDependencies() override;
    bool loadConnections() override;
    bool unloadConnections() override;
    void loadResources() override;
    void unloadResources() override;

    // 0 .. 3; anything else is stored as 0 with a warning.
    void setChartArrange(qint32 corner) override;
    qint32 getChartArrange() const override;
    QRectF marksTableSceneRect() const override { return shownSceneRect(_marks_table_proxy); }

    bool loadActive() override;
    bool unloadActive() override;
    bool loadActiveConnections() override;
    bool unloadActiveConnections() override;

    // A type at or beyond END is refused after its assertion.
    void setChartType(EKMOChartType chart_type);
    quint16 getChartTargetUnits() const { return 0; }
    quint16 getChartTargetLabels() const { return 0; }

    // IKMOChartHost.
    ZKMOChartConfig* getConfig() const override { return _config.get(); }
    quint16 getChartType() const override;
    QtCharts::QValueAxis* getAxisX() const override { return _axis_x; }
    QtCharts::QValueAxis* getAxisY() const override { return _axis_y; }
    ZData::KMO::EKMORangeNo getTargetScanRange() const override;
    bool hasDataScan() const override { return _kmo_ds != nullptr; }
    const ZData::DS::ARangeSliced* getTargetRangeSliced() const override;
    std::optional<quint8> getGeneratorMode() const override;
    std::optional<bool> isCalibrated() const override;

    // ITraceSeriesHost.
    QtCharts::QChart* traceChart() const override { return _chart; }
    QtCharts::QAbstractAxis* traceAxisX() const override;
    QtCharts::QAbstractAxis* traceAxisY() const override;

    // Start and stop of the shown range in MHz; both 0 without a range.
    void getTargetRange(double* min, double* max) const;

    // Both exist between create and destroy.
    ZKMOMarksStore* getMarksStore() const { return _marks_store.get(); }
    ZKMOMarksTable* getMarksTable() const { return _marks_table; }
    KMODataMarkProcessor* getDataMarkProcessor() const { return _mark_processor.get(); }
    QtCharts::QLineSeries* getScanSeries() const { return _scan_series; }
    quint16 getMarkSeriesIdx() const { return _mark_series_idx; }
    void setMarkSeriesIdx(quint16 series_idx) { _mark_series_idx = series_idx; }
    const QString& getMarkSeriesName() const { return _mark_series_name; }
    void setMarkSeriesName(const QString& name) { _mark_series_name = name; }
    bool isValidSeriesIdx(quint16 series_idx) const;

    // 0: the scan series; k: the series of trace series store k - 1, or the hold series when that series is
    // off the chart (the holder's) and the hold series has points; beyond the trace series the hold series
    // when it has points, else the scan series.
    QtCharts::QLineSeries* getSeries(quint16 series_idx) const;
    // The point at the index clamped into the series; (0, 0) for an empty series.
    QPointF getSeriesPoint(quint16 series_idx, int point_idx) const;
    // X of the series point nearest in x to a view position (the first of equally near ones); 0 when empty.
    double nearestPoint(quint16 series_idx, const QPoint& pos) const;
    const QVector<std::pair<int, int>>& getSeriesMinMaxIndexes() const { return _min_max_indexes; }

    // Draws the range's current data, when the data scan has some.
    void reprocessScanRangeData();
    void updateScanSeries(const QVector<ZData::KMO::DS::KMOScanPoint>& points);
    void updateSeriesMinMax(quint16 series_idx);

    // "Charts" / corner: "chart_type", the configuration and the marks.
    void generateDefaultSettings() override;
    void saveSettings() override;
    void restoreSettings() override;
    // Restores the marks once after each restore, at the first drawn data.
    void restoreSeriesDependent();

    // Scan series and moving average; trace series 1 to 6.
    static QColor paletteColor(int index);

    // The series store of entry index of the traces store, drawn as series index + 1; null outside the list.
    KMOTraceSeriesStore* getTraceSeriesStore(int index) const;
    KMOTraceDataCache* getTraceDataCache(int index) const;
    int getTraceSeriesCount() const { return _trace_series.size(); }
    // The store of the trace holder's entry; null while there is none.
    KMOTraceSeriesStore* getHolderSeriesStore() const { return _holder_series_store; }
    bool isTraceSeriesRestored() const { return _is_trace_series_restored; }
    // Shows or hides every trace series; each store announces it.
    void setTracesVisible(bool visible);
    // Colours 1, 2, ... to the trace series with points, then the scan series on top with colour 0.
    void updateSeriesColors();
    // Every trace series again for the current chart type, with its extremes.
    void updateTraceSeries();
    // Drops every trace series with its cache.
    void clearTraceSeries();

    // The hold or average curve last drawn, as handed to the data scan.
    const QVector<QPair<float, float>>& getShownPoints() const { return _hold.shownPoints(); }
    QtCharts::QLineSeries* getHoldSeries() const { return _hold_series; }
    const QColor& getHoldColor() const { return _hold.holdColor(); }
    // Mode 0 live, 1 minimum, 2 maximum, 3..5 average over 5, 10, 20 sweeps; others draw nothing new.
    void processScanRangeData(const QVector<ZData::KMO::DS::KMOScanPoint>& points, quint8 display_mode);
    void resetHoldData() { _hold.resetHoldData(); }

    // The charts page sets the group before it switches the waterfall of each view in it.
    void setViewsGroup(const QList<ZKMOChartView*>& views) { _views_group = views; }
    const QList<ZKMOChartView*>& getViewsGroup() const { return _views_group; }
    // Only 1 shows the waterfall; the range's current data is drawn at once.
    void setWaterfallEnabled(int value);
    void setWaterfallPalette(quint8 palette) { _waterfall->setPalette(palette); }
    void setWaterfallSpeed(quint8 speed) { _waterfall->setSpeed(speed); }
    void setWaterfallScale(quint8 scale) { _waterfall->setScale(scale); }
    void updateWaterfall(const QVector<ZData::KMO::DS::KMOScanPoint>& points, int enabled);
    QColor waterfallColor(float level, float sweep_min, int span) const
    {
        return _waterfall->waterfallColor(level, sweep_min, span);
    }
    const KMOWaterfall& getWaterfall() const { return *_waterfall; }

public slots:
    void slotThemeChanged(int theme_index) override;
    void slotLangLoaded();
    void slotRangeChanged();
    void slotProcessedScanRangeData(ZData::KMO::EKMORangeNo range_no);
    void slotScanClearedBuffersData(ZData::KMO::EKMORangeNo range_no);
    void slotScanProcessedLastSlice(ZData::KMO::EKMORangeNo range_no);
    void slotScanGeneratorModeChanged();
    // The title of a view of another range than the first, which follows the generator's mode alone.
    void slotGeneratorModeTitle();
    void slotFinishedCalibration();
    void slotConfigChanged();
    void slotPlotAreaChanged();
    // The traces store's announcements, followed only while the trace series are restored.
    void slotTracesRestoringSettings();
    void slotLoadedTrace(int new_trace_data_index);
    // series_idx: the holder's entry index + 1. Clears the hold series in any case.
    void slotLoadedTraceHolder(int series_idx);
    void slotRemovingTrace(int removing_trace_data_index);
    // After the holder left the traces store, with the entry index it had.
    void slotRemovingTraceHolder(int removed_trace_data_index);
    void slotClearedTraces();

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The marks: selected by a press, set by a double click on the mark series at its nearest point.
    bool selectMarkObject(QGraphicsObject* object) override;
    QtCharts::QLineSeries* marksSeries() const override { return getSeries(_mark_series_idx); }
    double markValueAt(const QPoint& pos) const override { return nearestPoint(_mark_series_idx, pos); }
    bool createMarkAt(double value) override;
    void create() override;
    void destroy() override;
    void createChart() override;
    void destroyChart() override;

private:
    // A chart for the waterfall of a view that has not built its own yet.
    void ensureChart();
    void updateChartTitle();
    // Range and titles with the chart's signals blocked.
    void updateAxes();
    // Draws the hold points on the hold series and hands them to the data scan.
    void showHoldPoints(const QColor& color);
    void markFollowUp(quint16 series_idx);
    bool isTargetRange(ZData::KMO::EKMORangeNo range_no) const;
    ZData::KMO::TrM::KMOTracesStore* tracesStore() const;
    // Removes entry index of the trace series and its min/max entry, between the two announcements.
    void removeTraceSeriesAt(int index);
    // A cache and a series store (on the chart when the trace has points) for the trace; null without
    // a trace or a processor.
    KMOTraceSeriesStore* appendTraceSeries(ZData::KMO::TrM::KMOTraceData* trace);
    // The announced removal of entry index: the mark series, signalRemovingTrace, the entry, the colours;
    // false when the entry is not followed.
    bool dropTraceSeries(int index);
    // Builds a series per stored trace and gives them the items of "Traces".
    void restoreTraceSeriesSettings(ZCore::ZSettings* settings);
    void saveTraceSeriesSettings(ZCore::ZSettings* settings);

    ZData::KMO::SKMOCalibration* _kmo_calib = nullptr;
    ZData::KMO::SKMODataScan* _kmo_ds = nullptr;
    ZData::KMO::SKMOTraces* _kmo_traces = nullptr;
    std::unique_ptr<ZKMOChartConfig> _config;
    std::unique_ptr<KMOChartScanDataProcessor> _scan_processor;
    std::unique_ptr<KMODataMarkProcessor> _mark_processor;
    std::unique_ptr<KMOChartAxesTransformer> _axes_transformer;
    QtCharts::QChart* _chart = nullptr;
    QtCharts::QLineSeries* _scan_series = nullptr;
    QtCharts::QLineSeries* _hold_series = nullptr;
    QtCharts::QValueAxis* _axis_x = nullptr;
    QtCharts::QValueAxis* _axis_y = nullptr;
    QGraphicsProxyWidget* _marks_table_proxy = nullptr;
    // Owned through its proxy.
    ZKMOMarksTable* _marks_table = nullptr;
    std::unique_ptr<ZKMOMarksStore> _marks_store;
    bool _is_sweep_complete = false;
    bool _is_series_dependent_restored = false;
    // Set once the bad chart type was reported, so a sweep opens one message box, not one per range.
    bool _bad_type_reported = false;
    QVector<std::pair<int, int>> _min_max_indexes;
    quint16 _mark_series_idx = 0;
    QString _mark_series_name;
    KMOHoldCurves _hold;
    quint8 _display_mode = 0;
    quint8 _color_scheme = 0;
    std::unique_ptr<KMOWaterfall> _waterfall;
    QList<ZKMOChartView*> _views_group;
    // Set by restoreSettings, which builds the trace series; cleared when the traces service restores.
    bool _is_trace_series_restored = false;
    // Entry k - 1 is series index k.
    Abstract::TraceSeriesList _trace_series;
    // Also listed in _trace_series.
    KMOTraceSeriesStore* _holder_series_store = nullptr;
    QList<QMetaObject::Connection> _active_connections;
    QList<QMetaObject::Connection> _connections;
};

} // namespace ZChart::KMO
