/*
 * Shows one scan range of the data-scan service as a spectrum chart, and the arrange corner 0..3
 * picks the range. For a SPECTRUM view, each processed sweep of that range goes through the hold
 * mode onto the scan or hold series. It then updates the min/max indexes and the marks, and steps
 * the waterfall below the chart. Stored traces get series of their own, but only after
 * restoreTraceSeriesSettings has run. A trace's series index is its trace index plus one, 0 is the
 * scan series, and _min_max_indexes uses the same numbering. Connections are dropped before each
 * reconnect. All views share the palette and the first-arrange log flag.
 */
#include "charts/KMO/ZKMOChartView.h"

#include "charts/KMO/KMOChartAxesTransformer.h"
#include "charts/KMO/KMOChartScanDataProcessor.h"
#include "charts/KMO/KMODataMarkProcessor.h"
#include "charts/KMO/KMOPresetServices.h"
#include "charts/KMO/KMOTraceDataCache.h"
#include "charts/KMO/KMOTraceSeriesStore.h"
#include "charts/KMO/KMOViewConnections.h"
#include "charts/KMO/KMOWaterfall.h"
#include "charts/KMO/ZKMOChartConfig.h"
#include "charts/KMO/ZKMOMark.h"
#include "charts/KMO/ZKMOMarksStore.h"
#include "charts/KMO/ZKMOMarksTable.h"
#include "charts/abstract/ChartBuild.h"
#include "charts/abstract/ChartConversions.h"
#include "charts/abstract/ChartViewKeys.h"
#include "charts/abstract/ChartViewSettings.h"
#include "core/common/EChartArrangeCorners.h"
#include "core/common/Utility.h"
#include "core/common/ZAssert.h"
#include "core/managers/TranslateRegistry.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/kmo/SKMOCalibration.h"
#include "core/services/kmo/SKMODataScan.h"
#include "core/services/kmo/SKMOTraces.h"
#include "core/services/kmo/ds/KMORangeSliced.h"
#include "core/services/kmo/ds/KMOScanGenerator.h"
#include "core/services/kmo/trm/KMOTracesStore.h"

#include <QFont>
#include <QGraphicsLayout>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QSignalBlocker>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

namespace ZChart::KMO {

namespace {

constexpr int KMO_TITLE_PIXEL_SIZE = 18;
constexpr int KMO_Y_TICKS = 10;
constexpr qint32 KMO_LAST_CORNER = 3;
constexpr qreal KMO_MARKS_TABLE_Z = 100.0;

// The first placement of any spectrum view is logged at info level, later ones at debug level.
bool kmo_first_arrange_logged = false;

// Refilled by every constructor and every setupView.
QVector<QColor> kmo_palette;

void fillKMOPalette()
{
    kmo_palette = Abstract::ChartBuild::seriesPalette();
}

bool isValidKMOType(quint16 type)
{
    return type < quint16(EKMOChartType::END);
}

} // namespace

// The arrange is set before setup so that tag() names a valid corner, and the waterfall exists
// before any resize reaches it.
ZKMOChartView::ZKMOChartView(QWidget* parent) : Abstract::AChartView(parent)
{
    _waterfall = std::make_unique<KMOWaterfall>();
    _chart_arrange = 0;
    ZKMOChartView::setupView();
    ZKMOChartView::initDependencies();
}

ZKMOChartView::~ZKMOChartView()
{
    // The trace series leave the chart while it still exists.
    clearTraceSeries();
    delete _chart;
}

QString ZKMOChartView::tag() const
{
    return QStringLiteral("ZKMOChartView [ %1 ]").arg(Abstract::cornerName(_chart_arrange));
}

void ZKMOChartView::setupView()
{
    AChartView::setupView();
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    fillKMOPalette();
}

// Refilled when empty. QVector::value gives a default, invalid colour for an index past the end.
QColor ZKMOChartView::paletteColor(int index)
{
    if (kmo_palette.isEmpty())
        fillKMOPalette();
    return kmo_palette.value(index);
}

void ZKMOChartView::initDependencies()
{
    _kmo_calib = PresetServices::calibration();
    // The assertions only report; the rest of the view checks each service for null. All three
    // helpers exist before any initFactoryMethods runs.
    Z_ASSERT((_kmo_calib) != nullptr);
    _kmo_ds = PresetServices::dataScan();
    Z_ASSERT((_kmo_ds) != nullptr);
    _kmo_traces = PresetServices::traces();
    Z_ASSERT((_kmo_traces) != nullptr);

    _scan_processor = std::make_unique<KMOChartScanDataProcessor>(this);
    _mark_processor = std::make_unique<KMODataMarkProcessor>(this);
    _axes_transformer = std::make_unique<KMOChartAxesTransformer>(this);
    _scan_processor->initFactoryMethods();
    _mark_processor->initFactoryMethods();
    _axes_transformer->initFactoryMethods();
}

bool ZKMOChartView::loadConnections()
{
    logStep("ZChart::KMO::ZKMOChartView::loadConnections");
    // Dropping the old connections first keeps a repeated load from connecting a slot twice.
    Abstract::disconnectAll(_connections);
    _connections = Abstract::connectSettingsAndLanguage(this);
    _connections << KMOViewConnections::traces(this, _kmo_traces);
    return true;
}

bool ZKMOChartView::unloadConnections()
{
    logStep("ZChart::KMO::ZKMOChartView::unloadConnections");
    Abstract::disconnectAll(_connections);
    return true;
}

void ZKMOChartView::loadResources()
{
    // Entry 0 belongs to the scan series.
    _min_max_indexes.resize(1);
    // A new config has no chart type until setChartType gives it one.
    _config = std::make_unique<ZKMOChartConfig>();
}

void ZKMOChartView::unloadResources()
{
    _config.reset();
    _min_max_indexes.clear();
    // Reset so that, after the next load, a bad type is reported again and the traces wait for a
    // new restore.
    _bad_type_reported = false;
    _is_trace_series_restored = false;
    clearTraceSeries();
}

void ZKMOChartView::create()
{
    AChartView::create();
    _marks_store = std::make_unique<ZKMOMarksStore>(this);
    // The table has no parent: the proxy owns it.
    _marks_table = new ZKMOMarksTable(this);
    _marks_table_proxy = scene()->addWidget(_marks_table);
    // A z value of 100 keeps the table above the chart's items.
    _marks_table_proxy->setZValue(KMO_MARKS_TABLE_Z);
    updateAxes();
}

void ZKMOChartView::destroy()
{
    AChartView::destroy();
    if (_marks_table_proxy) {
        scene()->removeItem(_marks_table_proxy);
        // Deleting the proxy also deletes the table, so both pointers are cleared.
        delete _marks_table_proxy;
    }
    _marks_table_proxy = nullptr;
    _marks_table = nullptr;
    _marks_store.reset();
}

void ZKMOChartView::createChart()
{
    if (!_chart)
        _chart = Abstract::ChartBuild::installNewChart(this);
    _chart->setTheme(QtCharts::QChart::ChartThemeHighContrast);
    _chart->setBackgroundVisible(true);
    _chart->setBackgroundBrush(QBrush(QColor(255, 255, 255, 255)));
    Abstract::ChartBuild::applyPlainLook(_chart, KMO_TITLE_PIXEL_SIZE);

    // A new scan series is made each time, because destroyChart deletes the previous one.
    _scan_series = new QtCharts::QLineSeries();
    // The hold series stays with the chart between unload and load.
    if (!_hold_series)
        _hold_series = new QtCharts::QLineSeries();
    _chart->legend()->hide();
    _chart->addSeries(_scan_series);
    // The kept hold series may already be in the chart, and it is not added twice.
    if (!_chart->series().contains(_hold_series))
        _chart->addSeries(_hold_series);

    Abstract::ChartBuild::createValueAxes(_chart, _axis_x, _axis_y);
    _axis_y->setTickCount(KMO_Y_TICKS);
    _axis_x->setLabelFormat(QStringLiteral("%.3f"));
    _axis_y->setLabelFormat(QStringLiteral("%i"));
    for (QtCharts::QLineSeries* series : {_scan_series, _hold_series}) {
        series->attachAxis(_axis_x);
        series->attachAxis(_axis_y);
    }
    _scan_series->setColor(paletteColor(0));
}

void ZKMOChartView::destroyChart()
{
    if (!_chart)
        return;
    // The hold series is left in the chart, as createChart expects.
    if (_scan_series) {
        _chart->removeSeries(_scan_series);
        delete _scan_series;
        _scan_series = nullptr;
    }
    Abstract::ChartBuild::deleteAxis(_chart, _axis_x);
    Abstract::ChartBuild::deleteAxis(_chart, _axis_y);
}

bool ZKMOChartView::loadActive()
{
    // Already active: the range is counted once per activation.
    if (ZCore::Abstract::ASwitchable::isEnabled())
        return true;
    ZCore::Abstract::ASwitchable::loadActive();
    // This count pairs with the false in unloadActive; both sit behind the enabled check, so the
    // count moves once per activation.
    if (_kmo_ds)
        _kmo_ds->changeRangeUsers(true);
    Z_ASSERT((_marks_store) != nullptr);
    if (_marks_store)
        _marks_store->loadActive();
    // Runs the range change on activation: axes, mark positions, a hold reset, and
    // signalAxesRangeChanged with the current range.
    slotRangeChanged();
    // Mode changes reach only active views: one shown again titles itself from the mode in force.
    if (_kmo_ds && _kmo_ds->getScanGenerator())
        updateChartTitle();
    if (_marks_table) {
        _marks_table->placeTable();
        if (_is_sweep_complete)
            _marks_table->updateMarksPositions();
    }
    return true;
}

bool ZKMOChartView::unloadActive()
{
    if (!ZCore::Abstract::ASwitchable::isEnabled())
        return true;
    ZCore::Abstract::ASwitchable::unloadActive();
    // After reactivation, the marks wait for the next complete sweep.
    _is_sweep_complete = false;
    Z_ASSERT((_marks_store) != nullptr);
    if (_marks_store)
        _marks_store->unloadActive();
    if (_kmo_ds)
        _kmo_ds->changeRangeUsers(false);
    return true;
}

bool ZKMOChartView::loadActiveConnections()
{
    ZCore::Utility::logLine(tag(), QtDebugMsg,
                            QStringLiteral(">> ZChart::KMO::ZKMOChartView::loadActiveConnections.."));
    Abstract::disconnectAll(_active_connections);
    _active_connections =
        KMOViewConnections::active(this, _kmo_ds, _kmo_calib, [this]() { _hold.setHoldRestart(); });
    // The calibration concerns the first range only, as its connection does.
    if (getChartArrange() == 0)
        Z_ASSERT((_kmo_calib) != nullptr);
    return true;
}

bool ZKMOChartView::unloadActiveConnections()
{
    ZCore::Utility::logLine(tag(), QtDebugMsg,
                            QStringLiteral(">> ZChart::KMO::ZKMOChartView::unloadActiveConnections.."));
    Abstract::disconnectAll(_active_connections);
    return true;
}

void ZKMOChartView::setChartArrange(qint32 corner)
{
    // The unsigned cast turns negative values into large ones, so -1 is rejected like 4 and the
    // view falls back to corner 0.
    if (quint32(corner) > quint32(KMO_LAST_CORNER)) {
        ZCore::Utility::logLine(
            tag(), QtWarningMsg,
            QStringLiteral(">> setChartArrange: invalid value %1, fallback to UPPER_LEFT").arg(corner));
        _chart_arrange = 0;
        return;
    }
    _chart_arrange = corner;
    Abstract::logArrange(tag(), corner, kmo_first_arrange_logged);
}

qint32 ZKMOChartView::getChartArrange() const
{
    return _chart_arrange;
}

quint16 ZKMOChartView::getChartType() const
{
    return _config ? _config->getChartType() : ZKMOChartConfig::NO_CHART_TYPE;
}

ZData::KMO::EKMORangeNo ZKMOChartView::getTargetScanRange() const
{
    // Corner k shows scan range k.
    return ZData::KMO::EKMORangeNo(_chart_arrange);
}

const ZData::DS::ARangeSliced* ZKMOChartView::getTargetRangeSliced() const
{
    return _kmo_ds ? _kmo_ds->getRangeSliced(getTargetScanRange()) : nullptr;
}

std::optional<quint8> ZKMOChartView::getGeneratorMode() const
{
    const auto* scan_generator = _kmo_ds ? _kmo_ds->getScanGenerator() : nullptr;
    if (!scan_generator)
        return std::nullopt;
    return quint8(scan_generator->getMode());
}

std::optional<bool> ZKMOChartView::isCalibrated() const
{
    if (!_kmo_calib)
        return std::nullopt;
    return _kmo_calib->isCalibrated();
}

QtCharts::QAbstractAxis* ZKMOChartView::traceAxisX() const
{
    return _axis_x;
}

QtCharts::QAbstractAxis* ZKMOChartView::traceAxisY() const
{
    return _axis_y;
}

void ZKMOChartView::getTargetRange(double* min, double* max) const
{
    const ZData::DS::ARangeSliced* scan_range = getTargetRangeSliced();
    // Both are 0 without a data scan or a range.
    if (min)
        *min = scan_range ? scan_range->getStartFreq().mhz() : 0.0;
    if (max)
        *max = scan_range ? scan_range->getStopFreq().mhz() : 0.0;
}

bool ZKMOChartView::isValidSeriesIdx(quint16 series_idx) const
{
    // Valid indexes are 0 for the scan series and 1..size for the trace series.
    return series_idx <= _trace_series.size();
}

QtCharts::QLineSeries* ZKMOChartView::getSeries(quint16 series_idx) const
{
    if (series_idx == 0)
        return _scan_series;
    const bool hold_shown = _hold_series && _hold_series->count() > 0;
    if (const KMOTraceSeriesStore* store = getTraceSeriesStore(series_idx - 1)) {
        QtCharts::QLineSeries* line = store->getLineSeries();
        // A trace line outside any chart gives way to the hold series while that series has
        // points; with an empty hold series, the line itself is returned.
        return !line->chart() && hold_shown ? _hold_series : line;
    }
    // An index past the stored traces falls back the same way: to the hold series if it has
    // points, else to the scan series.
    return hold_shown ? _hold_series : _scan_series;
}

QPointF ZKMOChartView::getSeriesPoint(quint16 series_idx, int point_idx) const
{
    const QtCharts::QLineSeries* series = getSeries(series_idx);
    if (!series || series->count() == 0)
        return QPointF();
    // Example: with 100 points, index 250 gives point 99 and a negative index gives point 0.
    return series->at(qBound(0, point_idx, series->count() - 1));
}

double ZKMOChartView::nearestPoint(quint16 series_idx, const QPoint& pos) const
{
    QtCharts::QLineSeries* series = getSeries(series_idx);
    const int best = nearestPointIndex(series, pos, false);
    // When there is no nearest point, the result is x = 0.
    return best < 0 ? 0.0 : series->at(best).x();
}

void ZKMOChartView::setChartType(EKMOChartType chart_type)
{
    const auto new_type = chart_type;
    Z_ASSERT((new_type >= EKMOChartType(0)) && (new_type < EKMOChartType::END));
    // Stored, every sweep would report the bad type.
    if (!isValidKMOType(quint16(new_type)) || !_config)
        return;
    // For the same type, only a log line is written, and nothing is redrawn.
    if (quint16(new_type) == _config->getChartType()) {
        ZCore::Utility::logLine(tag(), QtDebugMsg,
                                QStringLiteral(">> tried to set same chart type: ") +
                                    EnumPrinter::toString(new_type));
        return;
    }
    // The order is: store the type, allow a fresh bad-type report, set the title and axes, send
    // the change signal, then draw the current data and the trace series under the new type.
    _config->setChartType(new_type);
    _bad_type_reported = false;
    updateChartTitle();
    updateAxes();
    emit signalChangedChartType();
    reprocessScanRangeData();
    updateTraceSeries();
}

void ZKMOChartView::updateChartTitle()
{
    Z_ASSERT((_kmo_ds) != nullptr);
    const auto* scan_generator = _kmo_ds ? _kmo_ds->getScanGenerator() : nullptr;
    Z_ASSERT((scan_generator) != nullptr);
    if (!_chart)
        return;
    // Tracking mode titles the chart S21 whatever its type. Otherwise only SPECTRUM sets a title,
    // and any other type keeps the old one.
    if (scan_generator && scan_generator->getMode() == KMOChartAxesTransformer::GENERATOR_MODE_TRACKING)
        _chart->setTitle(ZCore::LM::TranslateRegistry::instance().axis_title_s21);
    else if (getChartType() == quint16(EKMOChartType::SPECTRUM))
        _chart->setTitle(EnumPrinter::toString(EKMOChartType::SPECTRUM));
}

void ZKMOChartView::updateAxes()
{
    if (!_chart)
        return;
    // The chart's own signals are held back while the transformer changes its axes and titles.
    const QSignalBlocker block(_chart);
    _axes_transformer->updateAxes();
    _axes_transformer->updateAxesTitles();
}

bool ZKMOChartView::isTargetRange(ZData::KMO::EKMORangeNo range_no) const
{
    return range_no == getTargetScanRange();
}

void ZKMOChartView::slotProcessedScanRangeData(ZData::KMO::EKMORangeNo range_no)
{
    if (getChartType() != quint16(EKMOChartType::SPECTRUM)) {
        // Once until a type is set: each critical message opens a box.
        if (_bad_type_reported)
            return;
        _bad_type_reported = true;
        ZCore::Utility::logLine(tag(), QtCriticalMsg,
                                QStringLiteral(">> ") + qtTrId("wb_err_chart_type_bad"));
        return;
    }
    // Sweeps of other ranges are ignored.
    if (isTargetRange(range_no))
        reprocessScanRangeData();
}

void ZKMOChartView::reprocessScanRangeData()
{
    if (!_kmo_ds || !_scan_series || !_kmo_ds->hasScanRangeData(getTargetScanRange()))
        return;
    QVector<ZData::KMO::DS::KMOScanPoint> points;
    _kmo_ds->getScanRangeData(getTargetScanRange(), points);
    // Mode and palette are read afresh each sweep; without the traces service, the last ones stay.
    if (_kmo_traces) {
        _display_mode = _kmo_traces->getTraceHolderMode();
        _color_scheme = _kmo_traces->getTraceHolderPalette();
    }
    processScanRangeData(points, _display_mode);
    // Shows from the next hold update on.
    if (_kmo_traces)
        _hold.updateHoldColor(_color_scheme, _kmo_traces->isTraceHolderCustomColorEnabled(),
                              _kmo_traces->getTraceHolderCustomColor());
    // The data is checked and read again after processing. The waterfall gets the range's data as
    // it stands then, and nothing if the data went away.
    if (!_kmo_ds->hasScanRangeData(getTargetScanRange()))
        return;
    _kmo_ds->getScanRangeData(getTargetScanRange(), points);
    updateWaterfall(points, _waterfall->enabled());
}

void ZKMOChartView::processScanRangeData(const QVector<ZData::KMO::DS::KMOScanPoint>& points,
                                         quint8 display_mode)
{
    using Traces = ZData::KMO::SKMOTraces;
    // Modes above HOLDER_AVER20 draw nothing, not even the scan series.
    if (display_mode > Traces::HOLDER_AVER20 || !_hold_series)
        return;
    // The hold series is emptied every sweep and refilled only by the modes that hold.
    _hold_series->clear();
    if (display_mode == Traces::HOLDER_OFF) {
        _hold.clearHoldPoints();
        updateScanSeries(points);
        return;
    }
    if (display_mode == Traces::HOLDER_MIN || display_mode == Traces::HOLDER_MAX) {
        // The traces service's refresh flag goes to the hold; it is false without the service.
        const bool refresh = _kmo_traces && _kmo_traces->getTraceHolderRefreshFlag();
        if (display_mode == Traces::HOLDER_MIN)
            _hold.minHold(points, refresh);
        else
            _hold.maxHold(points, refresh);
        showHoldPoints(_hold.holdColor());
        updateScanSeries(points);
        markFollowUp(_mark_series_idx);
        return;
    }
    // Averaging modes pass their offset from HOLDER_AVER5, so HOLDER_AVER5 itself is 0. Until the
    // average returns true, the hold series stays empty and the scan series keeps the previous
    // sweep.
    if (_hold.movingAverage(points, display_mode - Traces::HOLDER_AVER5)) {
        // While averaging, the scan series is emptied so that only the average shows.
        if (_scan_series)
            _scan_series->clear();
        showHoldPoints(KMOHoldCurves::AVERAGE_COLOR);
        markFollowUp(0);
    }
    markFollowUp(_mark_series_idx);
}

void ZKMOChartView::showHoldPoints(const QColor& color)
{
    _hold_series->setColor(color);
    _hold_series->replace(_hold.holdPoints());
    // The data scan is also given the points now shown.
    if (_kmo_ds)
        _kmo_ds->setShownData(_hold.holdPoints());
}

void ZKMOChartView::markFollowUp(quint16 series_idx)
{
    // Runs the min/max of the series the marks follow, then the profile's marks on the first call
    // after a restore, then the mark positions.
    updateSeriesMinMax(series_idx);
    restoreSeriesDependent();
    if (_marks_table)
        _marks_table->updateMarksPositions();
}

void ZKMOChartView::updateScanSeries(const QVector<ZData::KMO::DS::KMOScanPoint>& points)
{
    if (!_scan_series || !_scan_processor)
        return;
    // As the stored traces: x the frequency in MHz plus 1e-9 per point index.
    QVector<QPointF> chart_points;
    _scan_processor->process(points, chart_points, getChartType());
    KMOChartScanDataProcessor::toMegahertzX(chart_points, getChartType());
    _scan_series->replace(chart_points);
    updateSeriesMinMax(0);
    restoreSeriesDependent();
    if (_marks_table)
        _marks_table->updateMarksPositions();
}

void ZKMOChartView::updateSeriesMinMax(quint16 series_idx)
{
    const QtCharts::QLineSeries* series = getSeries(series_idx);
    if (!series || series->count() == 0)
        return;
    // Grown so that the entry index matches the series index. Example: series 3 with two entries
    // resizes the list to four.
    if (_min_max_indexes.size() <= series_idx)
        _min_max_indexes.resize(series_idx + 1);
    Abstract::ChartConversions::findMinMaxByY(series->pointsVector(), _min_max_indexes[series_idx]);
}

void ZKMOChartView::slotConfigChanged()
{
    updateAxes();
    // Trace series are redrawn only when there are any.
    if (!_trace_series.isEmpty())
        updateTraceSeries();
    reprocessScanRangeData();
    emit signalConfigChangesApplied();
}

void ZKMOChartView::slotRangeChanged()
{
    updateAxes();
    // Marks go back to their stored positions before the hold data of the old range is dropped.
    if (_marks_table)
        _marks_table->restoreMarksPositions();
    _hold.resetHoldData();
    double min = 0.0;
    double max = 0.0;
    getTargetRange(&min, &max);
    // Both values are zero when the range is missing.
    emit signalAxesRangeChanged(min, max);
}

void ZKMOChartView::slotFinishedCalibration()
{
    updateAxes();
    Z_ASSERT((_marks_table) != nullptr);
    if (_marks_table)
        _marks_table->refreshText();
}

void ZKMOChartView::slotScanGeneratorModeChanged()
{
    updateChartTitle();
    // A mode change also redoes the axes and the marks text that depend on calibration.
    slotFinishedCalibration();
}

void ZKMOChartView::slotGeneratorModeTitle()
{
    updateChartTitle();
}

void ZKMOChartView::slotLangLoaded()
{
    updateChartTitle();
    if (_chart) {
        const QSignalBlocker block(_chart);
        // Only the titles change; the axis ranges stay as they are.
        _axes_transformer->updateAxesTitles();
    }
}

void ZKMOChartView::slotThemeChanged(int theme_index)
{
    AChartView::slotThemeChanged(theme_index);
    if (_marks_table)
        _marks_table->setTheme(theme_index);
}

void ZKMOChartView::slotPlotAreaChanged()
{
    if (!_marks_table)
        return;
    _marks_table->placeTable();
    // Mark positions follow the data only after a complete sweep of the range.
    if (_is_sweep_complete)
        _marks_table->updateMarksPositions();
}

void ZKMOChartView::slotScanProcessedLastSlice(ZData::KMO::EKMORangeNo range_no)
{
    // Set by the range's last slice and cleared by its cleared buffers or by unloadActive. Marks
    // move with the data only while it is set.
    if (isTargetRange(range_no))
        _is_sweep_complete = true;
}

void ZKMOChartView::slotScanClearedBuffersData(ZData::KMO::EKMORangeNo range_no)
{
    if (isTargetRange(range_no))
        _is_sweep_complete = false;
}

void ZKMOChartView::resizeEvent(QResizeEvent* event)
{
    AChartView::resizeEvent(event);
    slotPlotAreaChanged();
    // A resize can come while no chart exists, so one is made. Its height at the resize is the
    // full height the waterfall takes half of.
    ensureChart();
    _waterfall->setChartHeight(int(_chart->size().height()));
}

void ZKMOChartView::ensureChart()
{
    if (_chart)
        return;
    // Dark theme with no animation. createChart later reuses this chart and applies its own theme.
    _chart = Abstract::ChartBuild::installNewChart(this);
    _chart->setTheme(QtCharts::QChart::ChartThemeDark);
    _chart->setAnimationOptions(QtCharts::QChart::NoAnimation);
}

void ZKMOChartView::setWaterfallEnabled(int value)
{
    _waterfall->setEnabled(value);
    // The switch applies to the range's current data right away; without data it is only stored.
    if (!_kmo_ds || !_kmo_ds->hasScanRangeData(getTargetScanRange()))
        return;
    QVector<ZData::KMO::DS::KMOScanPoint> points;
    _kmo_ds->getScanRangeData(getTargetScanRange(), points);
    updateWaterfall(points, value);
}

void ZKMOChartView::updateWaterfall(const QVector<ZData::KMO::DS::KMOScanPoint>& points, int enabled)
{
    if (points.isEmpty())
        return;
    ensureChart();
    // Set at each step so that warnings name the current corner.
    _waterfall->setLogTag(tag());
    // The picture and the chart mark what they changed; the rest of the view stays as painted.
    _waterfall->update(_chart, points, enabled);
}

bool ZKMOChartView::selectMarkObject(QGraphicsObject* object)
{
    return _marks_store && _marks_store->selectMarkItem(object);
}

bool ZKMOChartView::createMarkAt(double value)
{
    if (!_marks_store)
        return false;
    _marks_store->createMark(value, true);
    return true;
}

void ZKMOChartView::generateDefaultSettings()
{
    logStep("ZChart::KMO::ZKMOChartView::generateDefaultSettings", QtInfoMsg);
    ZCore::ZSettings* settings =
        Abstract::liveSettingsOrReport(tag(), QT_TRID_NOOP("wb_err_cant_write_default_settings"));
    if (!settings)
        return;
    // The scope holds the corner's settings group while the writes below run.
    const Abstract::TChartSettingsScope scope(*settings, getChartArrange());
    // Default settings always name SPECTRUM.
    Abstract::ChartViewKeys::writeChartType(*settings, quint16(EKMOChartType::SPECTRUM));
    if (_marks_store)
        _marks_store->generateDefaultSettings(settings);
    if (_marks_table)
        _marks_table->generateDefaultSettings(settings);
}

void ZKMOChartView::saveSettings()
{
    logStep("ZChart::KMO::ZKMOChartView::saveSettings", QtInfoMsg);
    ZCore::ZSettings* settings =
        Abstract::liveSettingsOrReport(tag(), QT_TRID_NOOP("wb_err_cant_write_settings"));
    // Without a config, the view writes nothing at all.
    if (!settings || !_config)
        return;
    const Abstract::TChartSettingsScope scope(*settings, getChartArrange());
    Abstract::ChartViewKeys::writeChartType(*settings, _config->getChartType());
    _config->saveSettings(settings);
    // The profile's marks reach the store with the first drawn slice after a restore; until then the
    // profile keeps its own.
    if (_marks_store && _is_series_dependent_restored)
        _marks_store->saveSettings(settings);
    if (_marks_table)
        _marks_table->saveSettings(settings);
    saveTraceSeriesSettings(settings);
}

void ZKMOChartView::restoreSettings()
{
    logStep("ZChart::KMO::ZKMOChartView::restoreSettings", QtInfoMsg);
    // The restore reads from a copy of the live settings.
    ZCore::ZSettings copy;
    if (!Abstract::copyLiveSettingsOrWarn(tag(), copy))
        return;
    const Abstract::TChartSettingsScope scope(copy, getChartArrange());
    // A missing type reads as 0.
    const quint16 chart_type = Abstract::ChartViewKeys::readChartType(copy, 0);
    // A type the view does not know restores as the first one.
    setChartType(isValidKMOType(chart_type) ? EKMOChartType(chart_type) : EKMOChartType::SPECTRUM);
    if (_config)
        _config->restoreSettings(&copy);
    if (_marks_table)
        _marks_table->restoreSettings(&copy);
    // The profile's marks arrive with the next drawn series, through restoreSeriesDependent.
    _is_series_dependent_restored = false;
    if (_marks_table) {
        _marks_table->placeTable();
        if (_is_sweep_complete)
            _marks_table->updateMarksPositions();
    }
    // Traces come last, and from here on slotLoadedTrace acts.
    restoreTraceSeriesSettings(&copy);
}

void ZKMOChartView::restoreSeriesDependent()
{
    if (_is_series_dependent_restored)
        return;
    logStep("ZChart::KMO::ZKMOChartView::restoreSeriesDependent", QtInfoMsg);
    // Flagged before the copy, so a failed copy is not tried again at every sweep.
    _is_series_dependent_restored = true;
    ZCore::ZSettings copy;
    if (!Abstract::copyLiveSettingsOrWarn(tag(), copy))
        return;
    const Abstract::TChartSettingsScope scope(copy, getChartArrange());
    if (_marks_store)
        _marks_store->restoreSettings(&copy);
}

ZData::KMO::TrM::KMOTracesStore* ZKMOChartView::tracesStore() const
{
    return _kmo_traces ? _kmo_traces->getTracesStore() : nullptr;
}

KMOTraceSeriesStore* ZKMOChartView::getTraceSeriesStore(int index) const
{
    // Entries come from appendTraceSeries, which stores these two types.
    return static_cast<KMOTraceSeriesStore*>(_trace_series.store(index));
}

KMOTraceDataCache* ZKMOChartView::getTraceDataCache(int index) const
{
    return static_cast<KMOTraceDataCache*>(_trace_series.cache(index));
}

void ZKMOChartView::setTracesVisible(bool visible)
{
    _trace_series.setVisible(visible);
}

void ZKMOChartView::updateSeriesColors()
{
    _trace_series.recolour(&ZKMOChartView::paletteColor, *this, _chart ? _scan_series : nullptr);
}

void ZKMOChartView::updateTraceSeries()
{
    _trace_series.reload();
    // The view draws the holder's result on its hold series.
    if (_holder_series_store)
        _holder_series_store->removeFromChart();
    // Entries 1..size hold one per trace series, after the scan series' entry 0.
    for (int k = 1; k <= _trace_series.size(); ++k)
        updateSeriesMinMax(quint16(k));
    updateSeriesColors();
}

void ZKMOChartView::clearTraceSeries()
{
    // Cleared first, because the holder's store goes away with the list.
    _holder_series_store = nullptr;
    _trace_series.clear();
    // Only the scan series' entry is left: the list stays aligned with the series.
    if (_min_max_indexes.size() > 1)
        _min_max_indexes.resize(1);
}

KMOTraceSeriesStore* ZKMOChartView::appendTraceSeries(ZData::KMO::TrM::KMOTraceData* trace)
{
    if (!trace || !_scan_processor)
        return nullptr;
    // The cache reads the trace through the scan processor, and the store draws from the cache.
    // The list owns both, so the returned pointer lives as long as the entry stays in the list.
    auto cache = std::make_unique<KMOTraceDataCache>(_scan_processor.get(), trace);
    auto store = std::make_unique<KMOTraceSeriesStore>(this, cache.get());
    KMOTraceSeriesStore* appended = store.get();
    _trace_series.append(std::move(cache), std::move(store));
    return appended;
}

void ZKMOChartView::slotLoadedTrace(int new_trace_data_index)
{
    // Ignored until restoreTraceSeriesSettings has run; that method then loads every trace itself.
    if (!_is_trace_series_restored)
        return;
    ZData::KMO::TrM::KMOTracesStore* traces_store = tracesStore();
    Z_ASSERT((traces_store) != nullptr);
    ZData::KMO::TrM::KMOTraceData* trace =
        traces_store ? traces_store->getTrace(new_trace_data_index) : nullptr;
    if (!appendTraceSeries(trace))
        return;
    updateSeriesColors();
    // Example: trace 2 becomes series 3, and the list grows to four entries.
    const int series_idx = new_trace_data_index + 1;
    if (_min_max_indexes.size() < series_idx + 1)
        _min_max_indexes.resize(series_idx + 1);
    updateSeriesMinMax(quint16(series_idx));
    emit signalLoadedTrace(new_trace_data_index);
}

void ZKMOChartView::slotLoadedTraceHolder(int series_idx)
{
    // The hold series is emptied even before the restore.
    if (_hold_series)
        _hold_series->clear();
    if (!_is_trace_series_restored)
        return;
    ZData::KMO::TrM::KMOTracesStore* traces_store = tracesStore();
    Z_ASSERT((traces_store) != nullptr);
    ZData::KMO::TrM::KMOTraceHolderData* holder = traces_store ? traces_store->getTraceHolder() : nullptr;
    if (!holder || !_scan_processor)
        return;
    // The previous holder's store goes with its cache.
    if (_holder_series_store)
        removeTraceSeriesAt(_trace_series.indexOf(_holder_series_store));
    // Not null here, since the trace and the scan processor were both checked.
    _holder_series_store = appendTraceSeries(holder);
    // The holder is drawn on the hold series, so its own line leaves the chart, and getSeries can
    // hand out the hold series for its index.
    _holder_series_store->removeFromChart();
    if (series_idx >= 0 && _min_max_indexes.size() < series_idx + 1)
        _min_max_indexes.resize(series_idx + 1);
    updateSeriesMinMax(quint16(series_idx));
}

void ZKMOChartView::removeTraceSeriesAt(int index)
{
    if (_trace_series.store(index) == _holder_series_store)
        _holder_series_store = nullptr;
    _trace_series.removeAt(index);
    // The series' min/max entry goes with it, so the later entries stay aligned with their series.
    if (index + 1 < _min_max_indexes.size())
        _min_max_indexes.remove(index + 1);
}

bool ZKMOChartView::dropTraceSeries(int index)
{
    if (!_is_trace_series_restored || !_trace_series.store(index))
        return false;
    // The marks' series index is adjusted before the series goes, and the signal goes out while
    // the series still exists.
    _mark_series_idx = Abstract::TraceSeriesList::seriesAfterRemoval(_mark_series_idx, index);
    emit signalRemovingTrace(index);
    removeTraceSeriesAt(index);
    updateSeriesColors();
    return true;
}

void ZKMOChartView::slotRemovingTrace(int removing_trace_data_index)
{
    // Announced only when a series was actually dropped.
    if (dropTraceSeries(removing_trace_data_index))
        emit signalRemovedTrace(removing_trace_data_index);
}

void ZKMOChartView::slotRemovingTraceHolder(int removed_trace_data_index)
{
    // Removing a holder emits no removed signal.
    dropTraceSeries(removed_trace_data_index);
}

void ZKMOChartView::slotClearedTraces()
{
    if (!_is_trace_series_restored)
        return;
    // Marks go back to the scan series.
    _mark_series_idx = 0;
    emit signalClearingTraces();
    clearTraceSeries();
}

void ZKMOChartView::slotTracesRestoringSettings()
{
    slotClearedTraces();
    // The reloaded traces get their series from the view's own restore, which follows.
    _is_trace_series_restored = false;
}

void ZKMOChartView::restoreTraceSeriesSettings(ZCore::ZSettings* settings)
{
    // Set first, so that slotLoadedTrace accepts the traces below.
    _is_trace_series_restored = true;
    const ZData::KMO::TrM::KMOTracesStore* traces_store = tracesStore();
    Z_ASSERT((traces_store) != nullptr);
    if (!traces_store)
        return;
    for (int i = 0; i < traces_store->getTracesCount(); ++i)
        slotLoadedTrace(i);
    // tracesStore() was not null, which needs the traces service, so _kmo_traces is there.
    _trace_series.restore(settings, _kmo_traces->getIgnoredTraceIndexes());
}

void ZKMOChartView::saveTraceSeriesSettings(ZCore::ZSettings* settings)
{
    // The store is asked for only when there are series to save.
    const ZData::KMO::TrM::KMOTracesStore* traces_store = nullptr;
    if (!_trace_series.isEmpty()) {
        traces_store = tracesStore();
        Z_ASSERT((traces_store) != nullptr);
    }
    _trace_series.save(settings, traces_store);
}

} // namespace ZChart::KMO
