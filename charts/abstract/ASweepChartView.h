#pragma once

#include "charts/abstract/AChartView.h"
#include "charts/abstract/ATraceSeriesStore.h"
#include "charts/abstract/CircularBackground.h"
#include "charts/abstract/SweepLimitMarker.h"
#include "charts/abstract/TraceSeriesList.h"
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
class QGraphicsObject;
class QGraphicsProxyWidget;

namespace QtCharts {
class QChart;
class QLineSeries;
class QValueAxis;
} // namespace QtCharts

namespace ZCore {
class IComponentSettings;
class ZSettings;
} // namespace ZCore

namespace ZData::Abstract {
class ASStoredTraces;
class ASweepDataScan;
class ATraceData;
class ATracesStore;
} // namespace ZData::Abstract

namespace ZChart::Config {
class ChartViewConfig;
}

namespace ZChart::Abstract {

class ATraceDataCache;

// Chart view of a vector mode: the live sweep in one of the mode's chart types, the series of the stored
// traces, the marks table in the scene, the Smith or polar background and the SWR limit marker, and the
// view's keys in its corner's group of "Charts". Series 0 is the live sweep, series n stored trace n - 1.
// The mode gives its services, configuration, processors and marks through the hooks below.
class ASweepChartView : public AChartView, public ZCore::ISettingsRestorable, public ITraceSeriesHost {
    Q_OBJECT

public:
    static constexpr int PALETTE_SIZE = 7;

    ~ASweepChartView() override;

    void setupView() override;
    // Settings, language and the traces service; the traces store's signals are connected once per store.
    bool loadConnections() override;
    bool unloadConnections() override;
    void loadResources() override;
    void unloadResources() override;

    qint32 getChartArrange() const override;
    QRectF marksTableSceneRect() const override { return shownSceneRect(_marks_table_proxy); }

    bool loadActive() override;
    bool unloadActive() override;
    bool loadActiveConnections() override;
    bool unloadActiveConnections() override;

    // Checks the type against the mode's offer and applies it; the same type only logs.
    void setChartType(quint16 type);
    // The configuration's chart type; 0xFFFF without a configuration.
    quint16 getChartType() const;
    // Converts the service's points and puts them on the live series, at once.
    void refreshScanSeries();
    // Series 0 is the live series, series n the shown series of stored trace n - 1; null beyond them.
    QtCharts::QLineSeries* getSeries(quint16 series_idx) const;
    bool isValidSeriesIndex(quint16 series_idx) const;
    // Number of stored traces shown as series; none until the traces are followed.
    int traceSeriesCount() const { return _trace_series.size(); }
    // Shows or hides the shown series of every stored trace.
    void setTraceSeriesVisible(bool visible);
    void updateSeriesExtrema(quint16 series_idx);
    const QVector<QVector<int>>& getDTFPeaks() const { return _dtf_peaks; }
    const QVector<std::pair<int, int>>& getMinMaxIndices() const { return _min_max_indices; }
    bool isScanDataReady() const { return _is_scan_data_ready; }

    void generateDefaultSettings() override;
    void saveSettings() override;
    void restoreSettings() override;
    // Restores what needs drawn data (the marks) once after each restore; run by every drawn slice.
    void restoreSeriesDependent();

    // Rebuilding, re-converting and recolouring the series of the stored traces.
    void removeTraceSeries();
    void refreshTraceSeries();
    void recolourTraceSeries();

    bool isSmithOrPolar() const;
    // DTF window in domain units, else the scan range in MHz.
    void getXRange(double& min, double& max) const;
    // The SMITH or POLAR record's zoom; 1.0 for other types.
    double getZoomFactor() const;
    // SMITH and POLAR only.
    void setZoomFactor(double zoom);
    // The point with its index clamped to the series; (0, 0) for an empty series.
    QPointF seriesPointAt(quint16 series_idx, int point_idx) const;
    // Frequency in MHz of a point of a series; 0.0 where no scan point stands behind it.
    virtual double getPointFrequency(quint16 series_idx, int point_idx) const = 0;
    // X of the series point nearest to a view position (its frequency in MHz on SMITH and POLAR); the
    // first of equally near points wins.
    double valueAtScenePos(quint16 series_idx, const QPoint& pos) const;
    void updateChartAppearance();
    void updateLimitLine();
    void setXUseAltTicks(bool use);
    void setYUseAltTicks(bool use);
    bool isXUseAltTicks() const;
    bool isYUseAltTicks() const;
    void setMarksSeriesIndex(quint16 series_idx) { _marks_series_index = series_idx; }
    quint16 getMarksSeriesIndex() const { return _marks_series_index; }
    // Colour of the live series (0) and of stored traces 1 to 6, shared by every view.
    static QColor paletteColor(int index);
    QGraphicsLineItem* getLimitLine() const { return _limit_marker.line(); }
    QGraphicsEllipseItem* getLimitCircle() const { return _limit_marker.circle(); }

    QtCharts::QValueAxis* getAxisX() const { return _axis_x; }
    QtCharts::QValueAxis* getAxisY() const { return _axis_y; }
    // ITraceSeriesHost.
    QtCharts::QChart* traceChart() const override;
    QtCharts::QAbstractAxis* traceAxisX() const override;
    QtCharts::QAbstractAxis* traceAxisY() const override;
    QtCharts::QLineSeries* getMainSeries() const { return _scan_series; }
    // Plot-area width and height over the side of the drawn Smith or polar background.
    const QSizeF& getChartImageScale() const { return _background.scale(); }

public slots:
    void slotThemeChanged(int theme_index) override;
    void slotLangLoaded();
    void slotRangeChanged();
    // Takes the service's points now and draws them one or two event-loop turns later.
    void slotGotScanData();
    void slotScanClearedBuffersData();
    void slotScanProcessedLastSlice();
    void slotConfigChanged();
    void slotPlotAreaChanged();
    void slotTracesRestoringSettings();
    void slotLoadedTrace(int new_trace_data_index);
    void slotRemovingTrace(int removing_trace_data_index);
    void slotClearedTraces();

protected:
    explicit ASweepChartView(QWidget* parent = nullptr);

    // Takes the posted first step of a slice's drawing.
    bool event(QEvent* event) override;
    void createChart() override;
    void destroyChart() override;
    void resizeEvent(QResizeEvent* event) override;
    // The Smith and polar grids are drawn again in the theme's colours.
    void themeApplied() override;
    void create() override;
    void destroy() override;

    // The first placement of any view of the mode (first_logged is the mode's flag) at info level, later
    // ones at debug level; stores the corner.
    void arrangeLogged(qint32 corner, bool& first_logged);
    // The series store of stored trace index (0 based); null outside the stored traces.
    ATraceSeriesStore* traceSeriesStore(int index) const;
    ATraceDataCache* traceCache(int index) const;

    // The mode's parts. Services may be missing: the view then draws nothing.
    virtual const char* qualifiedName() const = 0;
    virtual ZData::Abstract::ASweepDataScan* sweepDataScan() const = 0;
    virtual ZData::Abstract::ASStoredTraces* tracesService() const = 0;
    virtual ZData::Abstract::ATracesStore* tracesStore() const = 0;
    // Exists while the view's resources are loaded.
    virtual Config::ChartViewConfig* viewConfig() const = 0;
    virtual ZCore::IComponentSettings* configSettings() const = 0;
    virtual void createConfig() = 0;
    virtual void destroyConfig() = 0;
    // The mode's own active connections besides the scan data (cleared buffers, configuration).
    virtual void connectModeActive(QList<QMetaObject::Connection>& connections) = 0;
    // The connection of the processed slices to slotGotScanData (or the mode's slot that calls it).
    virtual QMetaObject::Connection connectScanData() = 0;

    // Chart types.
    virtual bool isValidType(quint16 type) const = 0;
    virtual bool isCircularType(quint16 type) const = 0;
    virtual bool isDTFType(quint16 type) const = 0;
    virtual bool isSWRType(quint16 type) const = 0;
    // False, after the mode's warning, for a type the view does not offer now.
    virtual bool isOfferedType(quint16 type) const = 0;
    virtual QString typeName(quint16 type) const = 0;
    // The mode's texts of the assertions on a chart type out of range and a series index beyond the traces.
    virtual const char* typeRangeAssertion() const = 0;
    virtual const char* seriesIndexAssertion() const = 0;
    // The resource of the background a SMITH or POLAR chart draws; empty for other types.
    virtual QString circularBackground(quint16 type) const = 0;
    // The type a DTF view turns to on a zero span.
    virtual quint16 zeroSpanType() const = 0;
    // The type of a new profile, and of one without a readable type.
    virtual quint16 defaultChartType() const = 0;
    virtual void updateTitle() = 0;
    virtual int initialXTicks() const = 0;

    // Axes and conversions.
    virtual void setupAxes(quint16 type) = 0;
    virtual void setupAxisTitles() = 0;
    // After the live series got a slice: the Y fit of the types without natural bounds.
    virtual void autoRangeAxes(quint16 type) = 0;
    // Takes the service's points for the next draw; false when there are none for the view.
    virtual bool takeScanPoints(QVector<ZData::TScanPoint>& out) = 0;
    // Whether points taken earlier still suit the view (a two-port view may have changed its channel).
    virtual bool stillDrawable() const { return true; }
    virtual void convertScanPoints(QVector<ZData::TScanPoint>& input, QVector<QPointF>& output,
                                   quint16 type) const = 0;
    virtual void findDTFPeaks(const QVector<QPointF>& points, QVector<int>& out) const = 0;
    // A cache and a series store for a newly loaded trace.
    virtual std::pair<std::unique_ptr<ATraceDataCache>, std::unique_ptr<ATraceSeriesStore>>
    makeTraceSeries(ZData::Abstract::ATraceData* trace) = 0;

    // Settings of the mode between the tick keys and "chart_type".
    virtual void writeModeKeys(ZCore::ZSettings& settings, bool defaults) { (void)settings, (void)defaults; }
    virtual void restoreModeKeys(const ZCore::ZSettings& settings) { (void)settings; }

    // Marks: the store and the table, the table shown through a proxy that owns it.
    virtual QWidget* createMarks() = 0;
    virtual void destroyMarks() = 0;
    virtual void marksLoadActive() = 0;
    virtual void marksUnloadActive() = 0;
    // The table's height and position.
    virtual void marksTableGeometry() = 0;
    // After new data and after a range change.
    virtual void marksAfterData() = 0;
    virtual void marksAfterRange() = 0;
    virtual void marksTheme(int theme_index) = 0;
    virtual void generateMarksDefaults(ZCore::ZSettings* settings) = 0;
    // The table's keys, and the store's with with_store.
    virtual void saveMarks(ZCore::ZSettings* settings, bool with_store) = 0;
    virtual void restoreMarksTable(ZCore::ZSettings* settings) = 0;
    virtual void restoreMarks(ZCore::ZSettings* settings) = 0;
    // A new mark at a value of the marks series; false without a store.
    bool createMarkAt(double value) override = 0;
    bool selectMarkObject(QGraphicsObject* object) override = 0;
    // The series of the marks and its value nearest to the view position.
    QtCharts::QLineSeries* marksSeries() const override { return getSeries(_marks_series_index); }
    double markValueAt(const QPoint& pos) const override { return valueAtScenePos(_marks_series_index, pos); }

private:
    void applyChartTypeAxes(bool with_titles);
    // Converts the points taken last and puts them on the live series; nothing when none are waiting.
    void drawScanData();
    void drawWhenRequestOut();
    void updateChartBackground();
    void updateMarksTableGeometry();
    // Builds the series of every stored trace and gives them the settings of the "Traces" items.
    void restoreTraceSeries(ZCore::ZSettings* settings);
    // Rewrites "Traces" with one item per stored trace that has a file.
    void saveTraceSeries(ZCore::ZSettings* settings);
    void logStepOf(const char* step, QtMsgType type) const;

    QtCharts::QChart* _chart = nullptr;
    QtCharts::QLineSeries* _scan_series = nullptr;
    CircularBackground _background;
    QtCharts::QValueAxis* _axis_x = nullptr;
    QtCharts::QValueAxis* _axis_y = nullptr;
    SweepLimitMarker _limit_marker;
    QGraphicsProxyWidget* _marks_table_proxy = nullptr;
    // Owned through its proxy.
    QWidget* _marks_table_widget = nullptr;
    quint16 _marks_series_index = 0;
    bool _is_scan_data_ready = false;
    bool _skip_dtf_reset = false;
    // Set once the bad chart type was reported, so a sweep opens one message box, not one per slice.
    bool _bad_type_reported = false;
    // The marks store holds the profile's marks: set by the first drawn slice after a restore.
    bool _is_series_restored = false;
    // The trace series follow the traces store; off until the view's restore has built them.
    bool _is_traces_synced = false;
    // One cache and series store per stored trace, in the traces store's order.
    TraceSeriesList _trace_series;
    QVector<QVector<int>> _dtf_peaks;
    QVector<std::pair<int, int>> _min_max_indices;
    // The points of the last processed slice, kept until drawn: a rewind may clear the service's buffers
    // before the posted draw runs.
    QVector<ZData::TScanPoint> _pending_points;
    bool _has_pending_points = false;
    // A slice's drawing: a posted event of low priority, then the timer.
    bool _draw_posted = false;
    QTimer _draw_timer;

protected:
    QMetaObject::Connection _scan_data_connection;
    QList<QMetaObject::Connection> _active_connections;
    QList<QMetaObject::Connection> _connections;
};

} // namespace ZChart::Abstract
