/*
 * Draws the sweep scan as a live line series, with one more series per stored trace, on a chart
 * whose axes, title, background and limit line follow the chart type in the view's config. A scan
 * slice's points are taken at once into a pending list, and at most one drawing is queued: a
 * low-priority posted event that either draws or, while a bridge request waits, starts a timer
 * that the link's written signal shortens to zero. The drawing converts the points, rescales the
 * axes, updates the extrema and places the marks. Series index 0 is the live series and 1 to n the
 * stored traces, which follow the traces store only after restoreTraceSeries has run. Settings are
 * read and written under the group of the view's corner.
 */
#include "charts/abstract/ASweepChartView.h"

#include "charts/abstract/ATraceSeriesStore.h"
#include "charts/abstract/ChartBuild.h"
#include "charts/abstract/ChartConversions.h"
#include "charts/abstract/ChartViewKeys.h"
#include "charts/abstract/ChartViewSettings.h"
#include "charts/abstract/CircularBackground.h"
#include "charts/abstract/SweepLimitMarker.h"
#include "charts/abstract/TTraceDataCache.h"
#include "charts/abstract/config/ChartViewConfig.h"
#include "charts/abstract/config/ConfigDTFWindow.h"
#include "core/common/Utility.h"
#include "core/common/ZAssert.h"
#include "core/managers/dm/TcpLink.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/abstract/ASweepDataScan.h"
#include "core/services/abstract/ds/ARangeSliced.h"
#include "core/services/abstract/trm/ASStoredTraces.h"
#include "core/services/abstract/trm/ATracesStore.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QGraphicsLayout>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QImage>
#include <QSignalBlocker>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>

namespace ZChart::Abstract {

namespace {

constexpr int TITLE_PIXEL_SIZE = 18;
constexpr int AXIS_TITLE_PIXEL_SIZE = 16;
constexpr int SERIES_RESERVE = 7; // live series and up to six stored traces
constexpr qreal MARKS_TABLE_Z = 100.0;
// A bridge request waits for its connection and the settle delay; a drawing never waits longer than this.
constexpr int MAX_BRIDGE_DRAW_WAIT_MS = 50;

// Registers one custom event type on the first call and reuses it afterwards; slotGotScanData
// posts events of this type and event() tells them apart by it.
QEvent::Type drawEventType()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

} // namespace

// The single-shot timer is the delayed path of a drawing: event() starts it to wait for a pending
// bridge request, and the link's written signal shortens it.
ASweepChartView::ASweepChartView(QWidget* parent) : AChartView(parent)
{
    _draw_timer.setSingleShot(true);
    connect(&_draw_timer, &QTimer::timeout, this, &ASweepChartView::drawScanData);
    connect(&ZData::DM::TcpLink::instance(), &ZData::DM::TcpLink::signalRequestWritten, this,
            &ASweepChartView::drawWhenRequestOut);
}

// Only a drawing already waiting on the timer is moved forward; with the timer idle, a written
// request starts nothing.
void ASweepChartView::drawWhenRequestOut()
{
    // At the next turn of the event loop rather than inside the socket's own signal.
    if (_draw_timer.isActive())
        _draw_timer.start(0);
}

ASweepChartView::~ASweepChartView()
{
    // The trace series leave the chart while it still exists.
    removeTraceSeries();
}

QtCharts::QChart* ASweepChartView::traceChart() const
{
    return chart();
}

// The axes are null before createChart and again after destroyChart.
QtCharts::QAbstractAxis* ASweepChartView::traceAxisX() const
{
    return _axis_x;
}

QtCharts::QAbstractAxis* ASweepChartView::traceAxisY() const
{
    return _axis_y;
}

// Tracking on both the view and its viewport, so move events arrive without a pressed button.
void ASweepChartView::setupView()
{
    AChartView::setupView();
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
}

// QVector::value gives an invalid, default-constructed QColor for any index outside the palette.
QColor ASweepChartView::paletteColor(int index)
{
    // Live series first, then stored traces 1 to 6, translucent.
    static const QVector<QColor> palette = ChartBuild::seriesPalette(0.45);
    return palette.value(index);
}

// For a step "saveSettings" the logged text is the view's qualified name, then "::saveSettings".
void ASweepChartView::logStepOf(const char* step, QtMsgType type) const
{
    logStep((QByteArray(qualifiedName()) + "::" + step).constData(), type);
}

// Always succeeds: without the traces service, only the settings and language connections are
// made.
bool ASweepChartView::loadConnections()
{
    logStepOf("loadConnections", QtDebugMsg);
    // The previous set is dropped first, so a repeated load does not connect twice.
    disconnectAll(_connections);
    _connections = connectSettingsAndLanguage(this);
    ZData::Abstract::ASStoredTraces* traces = tracesService();
    if (!traces)
        return true;
    _connections << connect(traces, &ZData::Abstract::ASStoredTraces::signalRestoringSettings, this,
                            &ASweepChartView::slotTracesRestoringSettings);
    // These end with the store, which the service makes anew at each of its loads; unique, so a view
    // loaded again on the same store does not follow it twice.
    ZData::Abstract::ATracesStore* traces_store = tracesStore();
    Z_ASSERT((traces_store) != nullptr);
    if (traces_store) {
        connect(traces_store, &ZData::Abstract::ATracesStore::signalLoadedTrace, this,
                &ASweepChartView::slotLoadedTrace, Qt::UniqueConnection);
        connect(traces_store, &ZData::Abstract::ATracesStore::signalRemovingTrace, this,
                &ASweepChartView::slotRemovingTrace, Qt::UniqueConnection);
        connect(traces_store, &ZData::Abstract::ATracesStore::signalClearedTraces, this,
                &ASweepChartView::slotClearedTraces, Qt::UniqueConnection);
    }
    return true;
}

// The store connections are not in _connections and stay in place; they end with the store.
bool ASweepChartView::unloadConnections()
{
    logStepOf("unloadConnections", QtDebugMsg);
    disconnectAll(_connections);
    return true;
}

// Capacity for the live series and six stored traces, but only entry 0, the live series, exists;
// slotLoadedTrace grows both lists per trace.
void ASweepChartView::loadResources()
{
    _dtf_peaks.reserve(SERIES_RESERVE);
    _min_max_indices.reserve(SERIES_RESERVE);
    _dtf_peaks.resize(1);
    _min_max_indices.resize(1);
    createConfig();
}

// Clearing _is_traces_synced stops the store's slots from building series until restoreTraceSeries
// runs again; pending points are dropped, so a later drawScanData finds nothing.
void ASweepChartView::unloadResources()
{
    destroyConfig();
    _background.resetScale();
    _dtf_peaks.clear();
    _min_max_indices.clear();
    _is_traces_synced = false;
    removeTraceSeries();
    _has_pending_points = false;
    _pending_points.clear();
}

// The range change sets the axes before the appearance is redone and the marks table placed; marks
// follow the data only when a scan's last slice has already arrived.
bool ASweepChartView::loadActive()
{
    ZCore::Abstract::ASwitchable::loadActive();
    marksLoadActive();
    slotRangeChanged();
    updateChartAppearance();
    marksTableGeometry();
    if (_is_scan_data_ready)
        marksAfterData();
    return true;
}

// Marks the scan data stale, so after reactivation the marks wait for a new last slice.
bool ASweepChartView::unloadActive()
{
    ZCore::Abstract::ASwitchable::unloadActive();
    _is_scan_data_ready = false;
    marksUnloadActive();
    return true;
}

// The scan-data connection is kept apart from _active_connections; unloadActiveConnections drops
// both.
bool ASweepChartView::loadActiveConnections()
{
    logStepOf("loadActiveConnections", QtDebugMsg);
    ZData::Abstract::ASweepDataScan* data_scan = sweepDataScan();
    if (!data_scan)
        return true;
    _scan_data_connection = connectScanData();
    _active_connections << connect(static_cast<ZData::Abstract::ASDataScan*>(data_scan),
                                   &ZData::Abstract::ASDataScan::signalProcessedLastSlice, this,
                                   &ASweepChartView::slotScanProcessedLastSlice);
    ZData::DS::ARangeSliced* scan_range = data_scan->getRangeSliced();
    Z_ASSERT((scan_range) != nullptr);
    if (scan_range)
        _active_connections << connect(scan_range, &ZData::DS::ARangeSliced::signalRangeChanged, this,
                                       &ASweepChartView::slotRangeChanged);
    connectModeActive(_active_connections);
    if (_chart)
        _active_connections << connect(_chart, &QtCharts::QChart::plotAreaChanged, this,
                                       &ASweepChartView::slotPlotAreaChanged);
    return true;
}

bool ASweepChartView::unloadActiveConnections()
{
    logStepOf("unloadActiveConnections", QtDebugMsg);
    disconnect(_scan_data_connection);
    for (const QMetaObject::Connection& connection : qAsConst(_active_connections))
        disconnect(connection);
    _active_connections.clear();
    return true;
}

// Later slices only update the pending points, and the one queued drawing draws what is pending
// when it runs. A wrong chart type is logged once, until setChartType accepts a type.
void ASweepChartView::slotGotScanData()
{
    if (isValidType(getChartType())) {
        // The points are taken now: they stay what this slice made them whatever comes before the drawing.
        if (!_scan_series || !takeScanPoints(_pending_points))
            return;
        _has_pending_points = true;
        // A posted event or a running timer will draw these points; posting again would draw
        // twice.
        if (_draw_posted || _draw_timer.isActive())
            return;
        _draw_posted = true;
        // Low priority lets the normal-priority events already queued run first.
        QCoreApplication::postEvent(this, new QEvent(drawEventType()), Qt::LowEventPriority);
        return;
    }
    if (_bad_type_reported)
        return;
    _bad_type_reported = true;
    ZCore::Utility::logLine(tag(), QtCriticalMsg, QStringLiteral(">> ") + qtTrId("wb_err_chart_type_bad"));
}

bool ASweepChartView::event(QEvent* event)
{
    if (event->type() != drawEventType())
        return AChartView::event(event);
    // Behind the work the reply posted at normal priority, the queue's next request among it: on the serial
    // port that request has left already. The bridge first makes a connection for it and lets it settle: the
    // drawing waits until the request has left, or the longest wait at most.
    _draw_posted = false;
    const ZData::DM::TcpLink& link = ZData::DM::TcpLink::instance();
    if (link.isOpen() && link.isRequestWaiting()) {
        // drawWhenRequestOut restarts the timer at zero once the request is written; otherwise the
        // drawing happens after 50 ms.
        _draw_timer.start(MAX_BRIDGE_DRAW_WAIT_MS);
        return true;
    }
    drawScanData();
    return true;
}

void ASweepChartView::slotScanClearedBuffersData()
{
    _is_scan_data_ready = false;
}

// Set by a scan's last slice and cleared with the buffers; marks are placed from the data only
// while it holds.
void ASweepChartView::slotScanProcessedLastSlice()
{
    _is_scan_data_ready = true;
}

// Takes the scan points again for a new chart type or configuration and draws at once, without the
// posted event; with nothing to take, it still draws any points already pending.
void ASweepChartView::refreshScanSeries()
{
    if (_scan_series && takeScanPoints(_pending_points))
        _has_pending_points = true;
    drawScanData();
}

// The pending points are consumed before the checks, so points refused for a missing series, an
// undrawable view or an invalid type are dropped, not kept for later.
void ASweepChartView::drawScanData()
{
    if (!_has_pending_points)
        return;
    _has_pending_points = false;
    QVector<ZData::TScanPoint> input = std::exchange(_pending_points, {});
    const quint16 type = getChartType();
    if (!_scan_series || !stillDrawable() || !isValidType(type))
        return;
    QVector<QPointF> points(input.size());
    convertScanPoints(input, points, type);
    _scan_series->replace(points);
    {
        // Blocked so that plotAreaChanged does not reach slotPlotAreaChanged while the axes
        // rescale.
        const QSignalBlocker block(_chart);
        autoRangeAxes(type);
    }
    // Only index 0, the live series, is scanned again for peaks and extrema.
    updateSeriesExtrema(0);
    // The first drawn slice after a restore reads the profile's marks; later calls return at once.
    restoreSeriesDependent();
    marksAfterData();
}

// Index 0 is the live series, and n the shown series of trace store n-1; e.g. index 2 is the
// second stored trace. An index above the trace count is reported and gives null.
QtCharts::QLineSeries* ASweepChartView::getSeries(quint16 series_idx) const
{
    if (series_idx == 0)
        return _scan_series;
    if (!isValidSeriesIndex(series_idx)) {
        ZCore::Detail::reportAssert(__FILE__, __LINE__, seriesIndexAssertion());
        return nullptr;
    }
    const ATraceSeriesStore* store = traceSeriesStore(series_idx - 1);
    return store ? store->shownSeries() : nullptr;
}

// Accepts 0 up to the number of trace series, both included.
bool ASweepChartView::isValidSeriesIndex(quint16 series_idx) const
{
    return series_idx <= traceSeriesCount();
}

ATraceSeriesStore* ASweepChartView::traceSeriesStore(int index) const
{
    return _trace_series.store(index);
}

ATraceDataCache* ASweepChartView::traceCache(int index) const
{
    return _trace_series.cache(index);
}

void ASweepChartView::setTraceSeriesVisible(bool visible)
{
    _trace_series.setVisible(visible);
}

// Both lists are indexed like getSeries. An index they do not reach, or a missing or empty series,
// leaves the old results. DTF types get peaks; circular types get no min/max.
void ASweepChartView::updateSeriesExtrema(quint16 series_idx)
{
    if (series_idx >= _dtf_peaks.size() || series_idx >= _min_max_indices.size())
        return;
    QtCharts::QLineSeries* series = getSeries(series_idx);
    if (!series)
        return;
    const QVector<QPointF> points = series->pointsVector();
    if (points.isEmpty())
        return;
    const quint16 type = getChartType();
    if (isDTFType(type))
        findDTFPeaks(points, _dtf_peaks[series_idx]);
    if (!isCircularType(type))
        ChartConversions::findMinMaxByY(points, _min_max_indices[series_idx]);
}

// NO_CHART_TYPE while no config exists.
quint16 ASweepChartView::getChartType() const
{
    const Config::ChartViewConfig* config = viewConfig();
    return config ? config->getChartType() : Config::ChartViewConfig::NO_CHART_TYPE;
}

// An invalid type is reported, but the offered-type check decides; the same type only logs. Order:
// config, background, title, appearance, axes, signal, then both kinds of series are taken again
// for the new type.
void ASweepChartView::setChartType(quint16 type)
{
    if (!isValidType(type))
        ZCore::Detail::reportAssert(__FILE__, __LINE__, typeRangeAssertion());
    Config::ChartViewConfig* config = viewConfig();
    if (!config)
        return;
    if (type == getChartType()) {
        ZCore::Utility::logLine(tag(), QtDebugMsg,
                                QStringLiteral(">> tried to set same chart type: ") + typeName(type));
        return;
    }
    if (!isOfferedType(type))
        return;
    config->setChartType(type);
    // A newly accepted type lets a later wrong type be logged again.
    _bad_type_reported = false;
    const QString background = circularBackground(type);
    _background.setResource(background);
    if (isCircularType(type))
        Z_ASSERT(!_background.isNull());
    updateTitle();
    updateChartAppearance();
    applyChartTypeAxes(true);
    emit signalChangedChartType();
    refreshScanSeries();
    refreshTraceSeries();
}

bool ASweepChartView::isSmithOrPolar() const
{
    return isCircularType(getChartType());
}

// DTF types use the DTF window's bounds, the others the scan range in MHz; both stay 0 when
// neither is available.
void ASweepChartView::getXRange(double& min, double& max) const
{
    min = 0.0;
    max = 0.0;
    const Config::ChartViewConfig* config = viewConfig();
    if (isDTFType(getChartType()) && config && config->dtfWindow()) {
        min = config->dtfWindow()->getStart();
        max = config->dtfWindow()->getStop();
        return;
    }
    const ZData::Abstract::ASweepDataScan* data_scan = sweepDataScan();
    if (const ZData::DS::ARangeSliced* range = data_scan ? data_scan->getRangeSliced() : nullptr) {
        min = range->getStartFreq().mhz();
        max = range->getStopFreq().mhz();
    }
}

// 1 for non-circular views or without config; for a circular type, the zoom stored for it, whose
// record is asserted to exist.
double ASweepChartView::getZoomFactor() const
{
    double zoom = 1.0;
    const Config::ChartViewConfig* config = viewConfig();
    if (!config || !isSmithOrPolar())
        return zoom;
    const bool has_record = config->zoomFactorOf(getChartType(), zoom);
    Z_ASSERT(has_record);
    return zoom;
}

// The appearance and marks are redone only when the config accepted the zoom for the current
// circular type.
void ASweepChartView::setZoomFactor(double zoom)
{
    Config::ChartViewConfig* config = viewConfig();
    if (!config || !isSmithOrPolar() || !config->setZoomFactorOf(getChartType(), zoom))
        return;
    updateChartAppearance();
    marksAfterData();
}

// Stores the choice and sets the tick count from the matching config count; with no axis yet, only
// the config changes.
void ASweepChartView::setXUseAltTicks(bool use)
{
    Config::ChartViewConfig* config = viewConfig();
    if (!config)
        return;
    config->setXUseAltTicks(use);
    if (_axis_x)
        _axis_x->setTickCount(use ? config->getXAltTicks() : config->getXTicks());
}

// Same as the X axis, with the Y tick counts.
void ASweepChartView::setYUseAltTicks(bool use)
{
    Config::ChartViewConfig* config = viewConfig();
    if (!config)
        return;
    config->setYUseAltTicks(use);
    if (_axis_y)
        _axis_y->setTickCount(use ? config->getYAltTicks() : config->getYTicks());
}

bool ASweepChartView::isXUseAltTicks() const
{
    return viewConfig() && viewConfig()->getXUseAltTicks();
}

bool ASweepChartView::isYUseAltTicks() const
{
    return viewConfig() && viewConfig()->getYUseAltTicks();
}

// Clamps the index into the series; e.g. point_idx 500 on 401 points reads point 400. An empty or
// missing series gives (0, 0).
QPointF ASweepChartView::seriesPointAt(quint16 series_idx, int point_idx) const
{
    const QtCharts::QLineSeries* series = getSeries(series_idx);
    if (!series || series->count() == 0)
        return QPointF(0.0, 0.0);
    return series->at(qBound(0, point_idx, series->count() - 1));
}

// Circular charts take the point nearest in the plane and answer its frequency; the others take
// the point nearest by x and answer its x. 0 when there is no point.
double ASweepChartView::valueAtScenePos(quint16 series_idx, const QPoint& pos) const
{
    QtCharts::QLineSeries* series = getSeries(series_idx);
    const bool circular = isSmithOrPolar();
    const int best = nearestPointIndex(series, pos, circular);
    if (best < 0)
        return 0.0;
    return circular ? getPointFrequency(series_idx, best) : series->at(best).x();
}

// Circular types draw their own grid picture as the plot background and hide the axes' grids,
// labels, lines and titles; other types show the axes and hide the plot background.
void ASweepChartView::updateChartAppearance()
{
    if (!_chart || !_axis_x || !_axis_y)
        return;
    const QSignalBlocker block(_chart);
    const bool circular = isSmithOrPolar();
    if (circular) {
        updateChartBackground();
        const QSignalBlocker again(_chart);
        setupAxes(getChartType());
    }
    for (QtCharts::QValueAxis* axis : {_axis_x, _axis_y}) {
        axis->setGridLineVisible(!circular);
        axis->setLabelsVisible(!circular);
        axis->setLineVisible(!circular);
        axis->setTitleVisible(!circular);
    }
    _chart->setPlotAreaBackgroundVisible(circular);
    updateLimitLine();
}

// Needs a laid-out plot area: a width of 0 or an empty background leaves the brush as it is. Theme
// colours are passed only after a theme was applied; otherwise null pointers are passed.
void ASweepChartView::updateChartBackground()
{
    const QRectF plot = _chart->plotArea();
    if (_background.isNull() || plot.width() <= 0.0)
        return;
    QColor plot_colour;
    QColor grid_colour;
    const bool themed = themeColours(plot_colour, grid_colour);
    const QImage image = _background.draw(plot, getZoomFactor(), size(), themed ? &plot_colour : nullptr,
                                          themed ? &grid_colour : nullptr);
    if (!image.isNull())
        _chart->setPlotAreaBackgroundBrush(QBrush(image));
}

// The marker is hidden first, so it shows only for SWR and circular types with a stored limit: a
// line on the live series for SWR, and a circle scaled by the zoom for circular types.
void ASweepChartView::updateLimitLine()
{
    const Config::ChartViewConfig* config = viewConfig();
    if (!_limit_marker.exists() || !config || !_axis_x || !_axis_y)
        return;
    _limit_marker.hide();
    const quint16 type = getChartType();
    double s = 0.0;
    if (!(isSWRType(type) || isCircularType(type)) || !config->limitLineOf(type, s))
        return;
    if (isSWRType(type))
        _limit_marker.showLine(_chart, _scan_series, *_axis_x, *_axis_y, s);
    else
        _limit_marker.showCircle(_chart, s, getZoomFactor());
}

// The title is redone in the new language; the axis titles only for a valid type.
void ASweepChartView::slotLangLoaded()
{
    updateTitle();
    if (_chart && _axis_x && isValidType(getChartType())) {
        const QSignalBlocker block(_chart);
        setupAxisTitles();
    }
}

// Axes are set for valid types only, with the chart's signals blocked.
void ASweepChartView::applyChartTypeAxes(bool with_titles)
{
    if (!_chart || !_axis_x || !isValidType(getChartType()))
        return;
    const QSignalBlocker block(_chart);
    setupAxes(getChartType());
    if (with_titles)
        setupAxisTitles();
}

// A non-zero span resets the DTF window to the range, except at the first change after
// restoreSettings. A zero span with a DTF type switches to the zero-span type and returns without
// setting the marks or emitting the range.
void ASweepChartView::slotRangeChanged()
{
    const ZData::Abstract::ASweepDataScan* data_scan = sweepDataScan();
    const ZData::DS::ARangeSliced* range = data_scan ? data_scan->getRangeSliced() : nullptr;
    Config::ChartViewConfig* config = viewConfig();
    if (!range || !config)
        return;
    if (!range->isZeroSpan()) {
        if (_skip_dtf_reset)
            _skip_dtf_reset = false;
        else if (config->dtfWindow())
            config->dtfWindow()->resetToRange();
    } else if (isDTFType(getChartType())) {
        setChartType(zeroSpanType());
        return;
    }
    applyChartTypeAxes(true);
    marksAfterRange();
    double min = 0.0;
    double max = 0.0;
    getXRange(min, max);
    emit signalAxesRangeChanged(min, max);
}

// Logs the corner and stores it; first_logged goes to logArrange unchanged.
void ASweepChartView::arrangeLogged(qint32 corner, bool& first_logged)
{
    logArrange(tag(), corner, first_logged);
    _chart_arrange = corner;
}

qint32 ASweepChartView::getChartArrange() const
{
    return _chart_arrange;
}

void ASweepChartView::createChart()
{
    // The view hands back the chart it was built with; nothing else refers to it.
    if (!_chart)
        _chart = ChartBuild::installNewChart(this);
    // Dark theme at build time; slotThemeChanged may change the colours later.
    _chart->setTheme(QtCharts::QChart::ChartThemeDark);
    ChartBuild::applyPlainLook(_chart, TITLE_PIXEL_SIZE);

    _scan_series = new QtCharts::QLineSeries();
    _chart->legend()->hide();
    _chart->addSeries(_scan_series);

    _axis_x = new QtCharts::QValueAxis();
    _axis_y = new QtCharts::QValueAxis();
    for (QtCharts::QValueAxis* axis : {_axis_x, _axis_y}) {
        QFont font = axis->titleFont();
        font.setPixelSize(AXIS_TITLE_PIXEL_SIZE);
        axis->setTitleFont(font);
    }
    const Config::ChartViewConfig* config = viewConfig();
    _axis_x->setTickCount(initialXTicks());
    // 7 ticks on Y while no config exists.
    _axis_y->setTickCount(config ? config->getYTicks() : 7);
    _axis_x->setLabelFormat(QStringLiteral("%.3f"));
    _axis_y->setLabelFormat(QStringLiteral("%i"));
    _chart->addAxis(_axis_x, Qt::AlignBottom);
    _chart->addAxis(_axis_y, Qt::AlignLeft);
    // The live series attaches once both axes are on the chart.
    _scan_series->attachAxis(_axis_x);
    _scan_series->attachAxis(_axis_y);
}

// The chart stays with the view; only the live series and both axes are removed, deleted and
// nulled, so createChart can build them again.
void ASweepChartView::destroyChart()
{
    if (!_chart)
        return;
    if (_scan_series) {
        _chart->removeSeries(_scan_series);
        delete _scan_series;
        _scan_series = nullptr;
    }
    for (QtCharts::QValueAxis** axis : {&_axis_x, &_axis_y}) {
        if (*axis) {
            _chart->removeAxis(*axis);
            delete *axis;
            *axis = nullptr;
        }
    }
}

// The base builds the frame and chart content first; the axes and appearance need the chart, the
// marker and the table.
void ASweepChartView::create()
{
    AChartView::create();
    _limit_marker.create(scene());
    // The table has no parent: the proxy owns it.
    _marks_table_widget = createMarks();
    if (_marks_table_widget) {
        _marks_table_proxy = scene()->addWidget(_marks_table_widget);
        // Above every mark: a flag under the table must not cover its rows.
        _marks_table_proxy->setZValue(MARKS_TABLE_Z);
    }
    applyChartTypeAxes(true);
    updateChartAppearance();
}

// Deleting the proxy takes the table widget with it, so the widget pointer is only nulled.
void ASweepChartView::destroy()
{
    AChartView::destroy();
    _limit_marker.destroy(scene());
    if (_marks_table_proxy) {
        scene()->removeItem(_marks_table_proxy);
        delete _marks_table_proxy;
    }
    _marks_table_proxy = nullptr;
    _marks_table_widget = nullptr;
    destroyMarks();
}

// A resize and a plot-area change both place the marks table again.
void ASweepChartView::resizeEvent(QResizeEvent* event)
{
    AChartView::resizeEvent(event);
    updateMarksTableGeometry();
}

void ASweepChartView::slotPlotAreaChanged()
{
    updateMarksTableGeometry();
}

// Redoes the appearance, since the plot area may have moved, then places the table now and again
// one event-loop turn later.
void ASweepChartView::updateMarksTableGeometry()
{
    updateChartAppearance();
    if (!_marks_table_widget)
        return;
    marksTableGeometry();
    if (_is_scan_data_ready)
        marksAfterData();
    // The appearance change lays the chart out again later, with the chart's signals blocked meanwhile:
    // the table takes the settled plot area one turn later.
    QTimer::singleShot(0, _marks_table_widget, [this] { marksTableGeometry(); });
}

// Trace series before the live series; the signal goes out only after both.
void ASweepChartView::slotConfigChanged()
{
    applyChartTypeAxes(true);
    updateLimitLine();
    refreshTraceSeries();
    refreshScanSeries();
    emit signalConfigChangesApplied();
}

// The marks take the theme after the base handler has applied it.
void ASweepChartView::slotThemeChanged(int theme_index)
{
    AChartView::slotThemeChanged(theme_index);
    marksTheme(theme_index);
}

void ASweepChartView::themeApplied()
{
    // The base handler replaced the grid picture with a plain brush.
    if (_chart && isSmithOrPolar())
        updateChartAppearance();
}

// Writes under the view's corner group: default ticks (no config), mode keys with their defaults,
// the default chart type and the marks' defaults.
void ASweepChartView::generateDefaultSettings()
{
    logStepOf("generateDefaultSettings", QtInfoMsg);
    ZCore::ZSettings* settings =
        liveSettingsOrReport(tag(), QT_TRID_NOOP("wb_err_cant_write_default_settings"));
    if (!settings)
        return;
    const TChartSettingsScope scope(*settings, getChartArrange());
    ChartViewKeys::writeTicks(*settings, nullptr);
    writeModeKeys(*settings, true);
    ChartViewKeys::writeChartType(*settings, defaultChartType());
    generateMarksDefaults(settings);
}

// Ticks, mode keys and the type go under the corner group, then the config records, marks and
// trace series.
void ASweepChartView::saveSettings()
{
    logStepOf("saveSettings", QtInfoMsg);
    ZCore::ZSettings* settings = liveSettingsOrReport(tag(), QT_TRID_NOOP("wb_err_cant_write_settings"));
    if (!settings || !viewConfig())
        return;
    const TChartSettingsScope scope(*settings, getChartArrange());
    ChartViewKeys::writeTicks(*settings, viewConfig());
    writeModeKeys(*settings, false);
    // A view whose restored type was refused has none: the profile keeps the type the user stored.
    if (isValidType(getChartType()))
        ChartViewKeys::writeChartType(*settings, getChartType());
    if (ZCore::IComponentSettings* config = configSettings())
        config->saveSettings(settings);
    // Until the first drawn slice after a restore brings the profile's marks into the store (a refused type
    // draws none), the store holds none of them: the profile keeps its own.
    saveMarks(settings, _is_series_restored);
    saveTraceSeries(settings);
}

// Reads from a copy of the live settings. Order: ticks, mode keys, the type (which takes the
// series again), config records and marks table; the marks themselves wait for drawn data, and the
// trace series come last.
void ASweepChartView::restoreSettings()
{
    logStepOf("restoreSettings", QtInfoMsg);
    ZCore::ZSettings copy;
    Config::ChartViewConfig* config = viewConfig();
    if (!config || !copyLiveSettingsOrWarn(tag(), copy))
        return;
    const TChartSettingsScope scope(copy, getChartArrange());
    const ChartViewKeys::TUseAltTicks use_alt_ticks = ChartViewKeys::readTicks(copy, *config);
    setXUseAltTicks(use_alt_ticks.x);
    setYUseAltTicks(use_alt_ticks.y);
    restoreModeKeys(copy);
    setChartType(ChartViewKeys::readChartType(copy, defaultChartType()));
    if (ZCore::IComponentSettings* records = configSettings())
        records->restoreSettings(&copy);
    restoreMarksTable(&copy);
    // The marks store waits for drawn data: restoreSeriesDependent.
    _skip_dtf_reset = true;
    _is_series_restored = false;
    updateChartAppearance();
    if (_marks_table_widget) {
        marksTableGeometry();
        if (_is_scan_data_ready)
            marksAfterData();
    }
    restoreTraceSeries(&copy);
}

// Runs once per restore: the flag is set before reading, so a failed copy is not tried again.
void ASweepChartView::restoreSeriesDependent()
{
    if (_is_series_restored)
        return;
    logStepOf("restoreSeriesDependent", QtInfoMsg);
    _is_series_restored = true;
    ZCore::ZSettings copy;
    if (!copyLiveSettingsOrWarn(tag(), copy))
        return;
    const TChartSettingsScope scope(copy, getChartArrange());
    restoreMarks(&copy);
}

// Turns on following of the store, builds a series for each trace already in it, then applies the
// saved per-series settings along with the service's ignored indexes.
void ASweepChartView::restoreTraceSeries(ZCore::ZSettings* settings)
{
    _is_traces_synced = true;
    const ZData::Abstract::ATracesStore* traces_store = tracesStore();
    Z_ASSERT((traces_store) != nullptr);
    if (!traces_store)
        return;
    for (int i = 0; i < traces_store->getTracesCount(); ++i)
        slotLoadedTrace(i);
    const ZData::Abstract::ASStoredTraces* traces = tracesService();
    _trace_series.restore(settings, traces ? traces->getIgnoredTraceIndexes() : QVector<quint16>());
}

// Without trace series, save receives a null store.
void ASweepChartView::saveTraceSeries(ZCore::ZSettings* settings)
{
    // The store is asked for only when there are series to save.
    const ZData::Abstract::ATracesStore* traces_store = nullptr;
    if (!_trace_series.isEmpty()) {
        traces_store = tracesStore();
        Z_ASSERT((traces_store) != nullptr);
    }
    _trace_series.save(settings, traces_store);
}

// The new series is appended last, so its index is the count; e.g. with two traces the third
// becomes index 3, and both extrema lists grow to count plus one before it is scanned.
void ASweepChartView::slotLoadedTrace(int new_trace_data_index)
{
    if (!_is_traces_synced)
        return;
    const ZData::Abstract::ATracesStore* traces_store = tracesStore();
    Z_ASSERT((traces_store) != nullptr);
    ZData::Abstract::ATraceData* trace_data =
        traces_store ? traces_store->getTraceData(new_trace_data_index) : nullptr;
    Z_ASSERT((trace_data) != nullptr);
    if (!trace_data)
        return;
    auto [cache, store] = makeTraceSeries(trace_data);
    _trace_series.append(std::move(cache), std::move(store));
    recolourTraceSeries();
    _dtf_peaks.resize(traceSeriesCount() + 1);
    _min_max_indices.resize(traceSeriesCount() + 1);
    updateSeriesExtrema(quint16(traceSeriesCount()));
    emit signalLoadedTrace(new_trace_data_index);
}

// The series index is the trace index plus 1; e.g. removing trace 1 removes entry 2 from the
// extrema lists. The marks' series index is remapped before listeners hear of the removal.
void ASweepChartView::slotRemovingTrace(int removing_trace_data_index)
{
    if (!_is_traces_synced || removing_trace_data_index < 0 ||
        removing_trace_data_index >= traceSeriesCount())
        return;
    const int removed_series = removing_trace_data_index + 1;
    _marks_series_index = TraceSeriesList::seriesAfterRemoval(_marks_series_index, removing_trace_data_index);
    emit signalRemovingTrace(removing_trace_data_index);
    _trace_series.removeAt(removing_trace_data_index);
    recolourTraceSeries();
    if (removed_series < _dtf_peaks.size())
        _dtf_peaks.remove(removed_series);
    if (removed_series < _min_max_indices.size())
        _min_max_indices.remove(removed_series);
    emit signalRemovedTrace(removing_trace_data_index);
}

// The marks go back to the live series before the trace series are dropped.
void ASweepChartView::slotClearedTraces()
{
    if (!_is_traces_synced)
        return;
    _marks_series_index = 0;
    emit signalClearingTraces();
    removeTraceSeries();
}

void ASweepChartView::slotTracesRestoringSettings()
{
    // Clears the series while still in sync, so the signal and removal take place.
    slotClearedTraces();
    // The service's reloaded traces get their series from the view's own restore, which follows.
    _is_traces_synced = false;
}

// Keeps entry 0 of the extrema lists, the live series.
void ASweepChartView::removeTraceSeries()
{
    _trace_series.clear();
    // The lists of the stored traces' series go with them.
    if (_dtf_peaks.size() > 1)
        _dtf_peaks.resize(1);
    if (_min_max_indices.size() > 1)
        _min_max_indices.resize(1);
}

// Reloads each trace series for the current type, rescans series 1 to n, then recolours them.
void ASweepChartView::refreshTraceSeries()
{
    if (_trace_series.isEmpty())
        return;
    _trace_series.reload();
    for (int i = 1; i <= traceSeriesCount(); ++i)
        updateSeriesExtrema(quint16(i));
    recolourTraceSeries();
}

// The live series is passed only while a chart exists, null otherwise.
void ASweepChartView::recolourTraceSeries()
{
    _trace_series.recolour(&ASweepChartView::paletteColor, *this, _chart ? _scan_series : nullptr);
}

} // namespace ZChart::Abstract
