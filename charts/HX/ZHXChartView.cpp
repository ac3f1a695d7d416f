#include "charts/HX/ZHXChartView.h"

#include "charts/HX/EHXChartTargetUnits.h"
#include "charts/HX/EHXChartType.h"
#include "charts/HX/EHXDTFDomain.h"
#include "charts/HX/HXChartAxesTransformer.h"
#include "charts/HX/HXChartScanDataProcessor.h"
#include "charts/HX/HXDataMarkProcessor.h"
#include "charts/HX/HXPresetServices.h"
#include "charts/HX/HXTraceDataCache.h"
#include "charts/HX/HXTraceSeriesStore.h"
#include "charts/HX/ZHXChartConfig.h"
#include "charts/HX/config/HXConfigSettings.h"
#include "charts/HX/marks/ZHXMark.h"
#include "charts/HX/marks/ZHXMarksStore.h"
#include "charts/HX/marks/ZHXMarksTable.h"
#include "charts/abstract/ChartViewSettings.h"
#include "core/common/EChartArrangeCorners.h"
#include "core/common/Utility.h"
#include "core/common/ZAssert.h"
#include "core/managers/MSettings.h"
#include "core/managers/dm/TcpLink.h"
#include "core/managers/stm/ESettingsGroups.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/HX/SHXDataScan.h"
#include "core/services/HX/cal/HXCalibTransfer.h"
#include "core/services/HX/cal/SHXCalibration.h"
#include "core/services/HX/ds/HXRangeSliced.h"
#include "core/services/HX/ds/HXScanChannelCounter.h"
#include "core/services/HX/trm/SHXTraces.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QGraphicsEllipseItem>
#include <QGraphicsLayout>
#include <QGraphicsLineItem>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QSignalBlocker>
#include <QTimer>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>

namespace ZChart::HX {

namespace {

constexpr int TITLE_PIXEL_SIZE = 18;
constexpr int AXIS_TITLE_PIXEL_SIZE = 16;
constexpr int X_TICKS = 5;
constexpr int Y_TICKS = 7;

using T = EHXChartType;
using ZData::HX::EHXScanChannels;

constexpr quint16 CHANNEL_MIN = 1;
constexpr quint16 CHANNEL_MAX = 2;
constexpr int SERIES_RESERVE = 7; // live series and up to six stored traces
constexpr qreal MARKS_TABLE_Z = 100.0;

constexpr int BRIDGE_DRAW_DELAY_MS = 1;

QEvent::Type drawEventType()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

const QString X_ALT_TICKS_KEY = QStringLiteral("x_axis_alt_ticks");
const QString X_USE_ALT_TICKS_KEY = QStringLiteral("x_axis_use_alt_ticks");
const QString Y_ALT_TICKS_KEY = QStringLiteral("y_axis_alt_ticks");
const QString Y_USE_ALT_TICKS_KEY = QStringLiteral("y_axis_use_alt_ticks");
const QString SCAN_CHANNEL_KEY = QStringLiteral("scan_channel");
const QString CHART_TYPE_KEY = QStringLiteral("chart_type");
const QString X_ALT_TICKS_NOTE = QStringLiteral("Alternative ticks count of X axis");
const QString Y_ALT_TICKS_NOTE = QStringLiteral("Alternative ticks count of Y axis");
constexpr quint16 X_ALT_TICKS_DEFAULT = 11;
constexpr quint16 Y_ALT_TICKS_DEFAULT = 13;
// Offered by both channels, so every view can show it.
constexpr quint16 DEFAULT_CHART_TYPE = quint16(T::LOG_MAG);

QString tracesKey()
{
    return EnumPrinter::toString(ZCore::ESettingsGroups::Traces);
}

// A decimal u16 of the profile, or the fallback for anything else.
quint16 readU16(const ZCore::ZSettings& settings, const QString& key, quint16 fallback)
{
    quint64 value = 0;
    return Abstract::readUnsigned(settings.value(key), 0xFFFF, value) ? quint16(value) : fallback;
}

ZData::HX::TrM::HXTracesStore* tracesStoreOf(const ZData::HX::SHXTraces* hx_traces)
{
    ZData::HX::TrM::HXTracesStore* traces_store = hx_traces ? hx_traces->getTracesStore() : nullptr;
    Z_ASSERT((traces_store) != nullptr);
    return traces_store;
}

bool isValidType(quint16 type)
{
    return type < quint16(T::END);
}

// The first placement of any two-port view is logged at info level, later ones at debug level.
bool first_arrange_logged = false;

// Live series first, then stored traces 1 to 6 (translucent); built by the first setupView.
QVector<QColor> series_palette;

void buildPalette()
{
    if (!series_palette.isEmpty())
        return;
    for (const char* name : {"#38AD6B", "#2FACE8", "#EB8817", "#EC5EFF", "#00E5BB", "#8500E5", "#FFFFFF"}) {
        QColor colour(name);
        if (!series_palette.isEmpty())
            colour.setAlphaF(0.45);
        series_palette << colour;
    }
}

// The tick keys with their notes; defaults and saved values differ only in the values written.
void writeTickKeys(ZCore::ZSettings& settings, quint16 x_ticks, bool x_use, quint16 y_ticks, bool y_use)
{
    settings.setNote(X_ALT_TICKS_KEY, X_ALT_TICKS_NOTE);
    settings.setValue(X_ALT_TICKS_KEY, x_ticks);
    settings.setValue(X_USE_ALT_TICKS_KEY, x_use);
    settings.setNote(Y_ALT_TICKS_KEY, Y_ALT_TICKS_NOTE);
    settings.setValue(Y_ALT_TICKS_KEY, y_ticks);
    settings.setValue(Y_USE_ALT_TICKS_KEY, y_use);
}

} // namespace

ZHXChartView::ZHXChartView(QWidget* parent) : Abstract::AChartView(parent)
{
    _draw_timer.setSingleShot(true);
    connect(&_draw_timer, &QTimer::timeout, this, &ZHXChartView::drawScanData);
    ZHXChartView::setupView();
    ZHXChartView::initDependencies();
}

ZHXChartView::~ZHXChartView()
{
    // The trace series leave the chart while it still exists.
    removeTraceSeries();
}

QString ZHXChartView::tag() const
{
    // A view not yet placed in the grid has no corner; its number keeps the printer from warning.
    return QStringLiteral("ZHXChartView [ %1 ]")
        .arg(_chart_arrange < 0 ? QString::number(_chart_arrange)
                                : EnumPrinter::toString(ZCommon::EChartArrangeCorners(_chart_arrange)));
}

void ZHXChartView::setupView()
{
    AChartView::setupView();
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    buildPalette();
}

QColor ZHXChartView::paletteColor(int index)
{
    buildPalette();
    return series_palette.value(index);
}

void ZHXChartView::initDependencies()
{
    _hx_calib = PresetServices::calibration();
    Z_ASSERT((_hx_calib) != nullptr);
    _hx_ds = PresetServices::dataScan();
    Z_ASSERT((_hx_ds) != nullptr);
    _hx_traces = PresetServices::traces();
    Z_ASSERT((_hx_traces) != nullptr);

    _axes_transformer = std::make_unique<HXChartAxesTransformer>(this);
    _mark_processor = std::make_unique<HXDataMarkProcessor>(this);
    _scan_processor = std::make_unique<HXChartScanDataProcessor>(this);
    _axes_transformer->initFactoryMethods();
    _mark_processor->initFactoryMethods();
    _scan_processor->initFactoryMethods();
}

bool ZHXChartView::loadConnections()
{
    logStep("ZChart::HX::ZHXChartView::loadConnections");
    Abstract::disconnectAll(_connections);
    _connections = Abstract::connectSettingsAndLanguage(this);
    if (!_hx_traces)
        return true;
    _connections << connect(_hx_traces, &ZData::HX::SHXTraces::signalRestoringSettings, this,
                            &ZHXChartView::slotTracesRestoringSettings);
    _connections << connect(_hx_traces, &ZData::HX::SHXTraces::signalSavedMemoryFile, this,
                            &ZHXChartView::slotTracesSavedMemoryFile);
    // These end with the store, which the service makes anew at each of its loads; unique, so a view
    // loaded again on the same store does not follow it twice.
    if (ZData::HX::TrM::HXTracesStore* traces_store = tracesStoreOf(_hx_traces)) {
        connect(traces_store, &ZData::Abstract::ATracesStore::signalLoadedTrace, this,
                &ZHXChartView::slotLoadedTrace, Qt::UniqueConnection);
        connect(traces_store, &ZData::Abstract::ATracesStore::signalRemovingTrace, this,
                &ZHXChartView::slotRemovingTrace, Qt::UniqueConnection);
        connect(traces_store, &ZData::Abstract::ATracesStore::signalClearedTraces, this,
                &ZHXChartView::slotClearedTraces, Qt::UniqueConnection);
    }
    return true;
}

bool ZHXChartView::unloadConnections()
{
    logStep("ZChart::HX::ZHXChartView::unloadConnections");
    Abstract::disconnectAll(_connections);
    return true;
}

void ZHXChartView::loadResources()
{
    _dtf_peaks.reserve(SERIES_RESERVE);
    _min_max_indices.reserve(SERIES_RESERVE);
    _dtf_peaks.resize(1);
    _min_max_indices.resize(1);
    _config = std::make_unique<ZHXChartConfig>();
}

void ZHXChartView::unloadResources()
{
    _config.reset();
    _img_scale = QSizeF(1.0, 1.0);
    _dtf_peaks.clear();
    _min_max_indices.clear();
    _is_traces_synced = false;
    removeTraceSeries();
    _has_pending_points = false;
    _pending_points.clear();
}

bool ZHXChartView::loadActive()
{
    ZCore::Abstract::ASwitchable::loadActive();
    Z_ASSERT((_marks_store) != nullptr);
    if (_marks_store)
        _marks_store->loadActive();
    // The counter exists while the service's resources are loaded.
    if (auto* counter = _hx_ds ? _hx_ds->getScanChannelCounter() : nullptr) {
        counter->increaseMaxUsers();
        counter->increaseChannelUsage(EHXScanChannels(_scan_channel));
    }
    slotRangeChanged();
    updateChartAppearance();
    if (_marks_table) {
        _marks_table->updateHeight();
        _marks_table->updatePosition();
        if (_is_scan_data_ready)
            _marks_table->updateMarks();
    }
    return true;
}

bool ZHXChartView::unloadActive()
{
    ZCore::Abstract::ASwitchable::unloadActive();
    if (auto* counter = _hx_ds ? _hx_ds->getScanChannelCounter() : nullptr) {
        counter->decreaseChannelUsage(EHXScanChannels(_scan_channel));
        counter->decreaseMaxUsers();
    }
    _is_scan_data_ready = false;
    Z_ASSERT((_marks_store) != nullptr);
    if (_marks_store)
        _marks_store->unloadActive();
    return true;
}

void ZHXChartView::connectScanData()
{
    _scan_data_connection = connect(_hx_ds, &ZData::HX::SHXDataScan::signalProcessedScanChannelData, this,
                                    &ZHXChartView::slotGotScanChannelData);
}

bool ZHXChartView::loadActiveConnections()
{
    ZCore::Utility::logLine(tag(), QtDebugMsg,
                            QStringLiteral(">> ZChart::HX::ZHXChartView::loadActiveConnections.."));
    if (!_hx_ds)
        return true;
    connectScanData();
    _active_connections << connect(_hx_ds, &ZData::HX::SHXDataScan::signalClearedBuffersData, this,
                                   &ZHXChartView::slotScanClearedBuffersData);
    _active_connections << connect(static_cast<ZData::Abstract::ASDataScan*>(_hx_ds),
                                   &ZData::Abstract::ASDataScan::signalProcessedLastSlice, this,
                                   &ZHXChartView::slotScanProcessedLastSlice);
    if (auto* range = _hx_ds->getRangeSliced())
        _active_connections << connect(range, &ZData::DS::ARangeSliced::signalRangeChanged, this,
                                       &ZHXChartView::slotRangeChanged);
    if (auto* transfer = _hx_calib ? _hx_calib->getCalibTransfer() : nullptr) {
        // No drawing while calibration data are read from the instrument.
        _active_connections << connect(transfer, &ZData::HX::CAL::HXCalibTransfer::signalInitRequestCalibData,
                                       this, [this]() { disconnect(_scan_data_connection); });
        _active_connections << connect(
            transfer, &ZData::HX::CAL::HXCalibTransfer::signalFinishedRequestCalibData, this, [this]() {
                disconnect(_scan_data_connection);
                if (ZCore::Abstract::ASwitchable::isEnabled())
                    connectScanData();
            });
    }
    if (_config)
        _active_connections << connect(_config.get(), &ZHXChartConfig::signalConfigChanged, this,
                                       &ZHXChartView::slotConfigChanged);
    if (_chart)
        _active_connections << connect(_chart, &QtCharts::QChart::plotAreaChanged, this,
                                       &ZHXChartView::slotPlotAreaChanged);
    return true;
}

bool ZHXChartView::unloadActiveConnections()
{
    ZCore::Utility::logLine(tag(), QtDebugMsg,
                            QStringLiteral(">> ZChart::HX::ZHXChartView::unloadActiveConnections.."));
    disconnect(_scan_data_connection);
    for (const QMetaObject::Connection& connection : qAsConst(_active_connections))
        disconnect(connection);
    _active_connections.clear();
    return true;
}

void ZHXChartView::slotGotScanChannelData(ZData::HX::EHXScanChannels /*target_channel*/)
{
    if (isValidType(getChartType())) {
        // The points are taken now: they stay what this slice made them whatever comes before the drawing.
        if (!takeScanData() || _draw_posted || _draw_timer.isActive())
            return;
        _draw_posted = true;
        QCoreApplication::postEvent(this, new QEvent(drawEventType()), Qt::LowEventPriority);
        return;
    }
    if (_bad_type_reported)
        return;
    _bad_type_reported = true;
    ZCore::Utility::logLine(tag(), QtCriticalMsg, QStringLiteral(">> ") + qtTrId("wb_err_chart_type_bad"));
}

bool ZHXChartView::event(QEvent* event)
{
    if (event->type() != drawEventType())
        return AChartView::event(event);
    // Behind the work the reply posted at normal priority, the queue's next request among it. The timer then
    // waits one turn of the event loop more, so that the link's notification of that request is handled
    // before the conversion: the serial port's write at once; the bridge's new connection, which a loaded
    // machine may complete only a little later, is given a millisecond so that its settle delay starts on
    // time.
    _draw_posted = false;
    _draw_timer.start(ZData::DM::TcpLink::instance().isOpen() ? BRIDGE_DRAW_DELAY_MS : 0);
    return true;
}

void ZHXChartView::slotScanClearedBuffersData()
{
    _is_scan_data_ready = false;
}

void ZHXChartView::slotScanProcessedLastSlice()
{
    _is_scan_data_ready = true;
}

void ZHXChartView::refreshScanSeries()
{
    takeScanData();
    drawScanData();
}

bool ZHXChartView::takeScanData()
{
    if (!_hx_ds || !_scan_series || !_hx_ds->hasScanData())
        return false;
    const quint16 active = quint16(_hx_ds->getActiveScanChannel());
    if (active != _scan_channel && active != quint16(EHXScanChannels::BOTH))
        return false;
    const EHXScanChannels channel = EHXScanChannels(_scan_channel);
    const int count = _hx_ds->getProcessedDataSize(channel);
    // The whole sweep is shared with the service's buffer, not copied.
    _hx_ds->getScanData(channel, 0, uint(qMax(0, count)), _pending_points);
    _pending_channel = _scan_channel;
    _has_pending_points = true;
    return true;
}

void ZHXChartView::drawScanData()
{
    if (!_has_pending_points)
        return;
    _has_pending_points = false;
    QVector<ZData::TScanPoint> input = std::exchange(_pending_points, {});
    const quint16 type = getChartType();
    // Points of the channel the view showed before a switch are not drawn.
    if (!_scan_series || _pending_channel != _scan_channel || !isValidType(type))
        return;
    QVector<QPointF> points(input.size());
    _scan_processor->process(input, points, type);
    HXChartScanDataProcessor::toMegahertzX(points, type);
    _scan_series->replace(points);
    {
        const QSignalBlocker block(_chart);
        switch (T(type)) {
        case T::LOSS:
            _axes_transformer->autoRangeLoss();
            break;
        case T::UNWRAP_PHASE:
        case T::GROUP_DELAY:
            _axes_transformer->autoRangeY();
            break;
        case T::IMP_ABS:
        case T::IMP_RE:
        case T::IMP_IM:
            _axes_transformer->autoRangeImpedance();
            break;
        default:
            break;
        }
    }
    updateSeriesExtrema(0);
    restoreSeriesDependent();
    if (_marks_table)
        _marks_table->updateMarks();
}

QtCharts::QLineSeries* ZHXChartView::getSeries(quint16 series_idx) const
{
    if (series_idx == 0)
        return _scan_series;
    if (!isValidSeriesIndex(series_idx)) {
        ZCore::Detail::reportAssert(__FILE__, __LINE__, "series_idx < _trace_series_stores.size()");
        return nullptr;
    }
    return traceSeries(series_idx - 1);
}

bool ZHXChartView::isValidSeriesIndex(quint16 series_idx) const
{
    return series_idx <= traceSeriesCount();
}

QtCharts::QLineSeries* ZHXChartView::traceSeries(int trace_idx) const
{
    const HXTraceSeriesStore* store = getTraceSeries(trace_idx);
    // The store's series are line series.
    return store ? static_cast<QtCharts::QLineSeries*>(store->getSeries(seriesChannel())) : nullptr;
}

HXTraceSeriesStore* ZHXChartView::getTraceSeries(int index) const
{
    if (index < 0 || index >= traceSeriesCount())
        return nullptr;
    return _trace_series_stores[size_t(index)].get();
}

ZData::HX::EHXScanChannels ZHXChartView::seriesChannel() const
{
    return EHXScanChannels(qBound(CHANNEL_MIN, _scan_channel, CHANNEL_MAX));
}

void ZHXChartView::setTraceSeriesVisible(bool visible)
{
    for (const auto& store : _trace_series_stores)
        store->setSeriesVisible(seriesChannel(), visible);
}

void ZHXChartView::updateSeriesExtrema(quint16 series_idx)
{
    QtCharts::QLineSeries* series = getSeries(series_idx);
    if (!series || series_idx >= _dtf_peaks.size() || series_idx >= _min_max_indices.size())
        return;
    const QVector<QPointF> points = series->pointsVector();
    if (points.isEmpty())
        return;
    const quint16 type = getChartType();
    if (type == quint16(T::DTF))
        _scan_processor->findDTFPeaks(points, _dtf_peaks[series_idx]);
    if (type != quint16(T::SMITH) && type != quint16(T::POLAR))
        HXChartScanDataProcessor::findMinMaxByY(points, _min_max_indices[series_idx]);
}

void ZHXChartView::setChartType(quint16 type)
{
    if (!isValidType(type))
        ZCore::Detail::reportAssert(__FILE__, __LINE__,
                                    "( new_type >= EHXChartType( 0 ) ) && ( new_type < EHXChartType::END )");
    if (!_config)
        return;
    if (type == getChartType()) {
        ZCore::Utility::logLine(tag(), QtDebugMsg,
                                QStringLiteral(">> tried to set same chart type: ") +
                                    EnumPrinter::toString(T(type)));
        return;
    }
    const std::vector<T> offered = ZHXChartConfig::getChartTypes(_scan_channel);
    if (std::find(offered.begin(), offered.end(), T(type)) == offered.end()) {
        ZCore::Utility::logLine(
            tag(), QtWarningMsg,
            QStringLiteral(">> somehow managed to set incorrect chart type '%1' for given "
                           "scan channel: %2")
                .arg(EnumPrinter::toString(T(type)), channelName(_scan_channel)));
        return;
    }
    _config->setChartType(type);
    _bad_type_reported = false;
    if (type == quint16(T::SMITH))
        _img_chart_bg = QIcon(QStringLiteral(":/images/smith_chart.svg"));
    else if (type == quint16(T::POLAR))
        _img_chart_bg = QIcon(QStringLiteral(":/images/polar_chart.svg"));
    else
        _img_chart_bg = QIcon();
    if (type == quint16(T::SMITH) || type == quint16(T::POLAR))
        Z_ASSERT(!_img_chart_bg.isNull());
    updateTitle();
    updateChartAppearance();
    applyChartTypeAxes(true);
    emit signalChangedChartType();
    refreshScanSeries();
    refreshTraceSeries();
}

void ZHXChartView::setScanChannel(quint16 channel)
{
    const quint16 clamped = qBound(CHANNEL_MIN, channel, CHANNEL_MAX);
    auto* counter = _hx_ds ? _hx_ds->getScanChannelCounter() : nullptr;
    if (counter && ZCore::Abstract::ASwitchable::isEnabled()) {
        counter->decreaseChannelUsage(EHXScanChannels(_scan_channel));
        counter->increaseChannelUsage(EHXScanChannels(clamped));
    }
    if (clamped == _scan_channel)
        return;
    _scan_channel = clamped;
    updateTitle();
    refreshScanSeries();
    emit signalChangedScanChannel();
    refreshTraceSeries();
}

bool ZHXChartView::isSmithOrPolar() const
{
    const quint16 type = getChartType();
    return type == quint16(T::SMITH) || type == quint16(T::POLAR);
}

quint16 ZHXChartView::getTargetUnits() const
{
    if (getChartType() != quint16(T::DTF) || !_config || !_config->getDTFConfig())
        return quint16(EHXChartTargetUnits::MEGAHERTZ);
    return _config->getDTFConfig()->getDomain() == quint16(EHXDTFDomain::DISTANCE)
               ? quint16(EHXChartTargetUnits::METERS)
               : quint16(EHXChartTargetUnits::NANOSECONDS);
}

void ZHXChartView::getXRange(double& min, double& max) const
{
    min = 0.0;
    max = 0.0;
    if (getChartType() == quint16(T::DTF) && _config && _config->getDTFConfig()) {
        min = _config->getDTFConfig()->getStart();
        max = _config->getDTFConfig()->getStop();
        return;
    }
    if (const ZData::HX::DS::HXRangeSliced* range = _hx_ds ? _hx_ds->getRangeSliced() : nullptr) {
        min = range->getStartFreq().mhz();
        max = range->getStopFreq().mhz();
    }
}

double ZHXChartView::getZoomFactor() const
{
    if (!isSmithOrPolar())
        return 1.0;
    const Config::HXConfigSWRCircular* swr_circular_config = _config->getSWRCircularConfig(getChartType());
    Z_ASSERT((swr_circular_config) != nullptr);
    return swr_circular_config ? swr_circular_config->getZoomFactor() : 1.0;
}

void ZHXChartView::setZoomFactor(double zoom)
{
    if (!isSmithOrPolar())
        return;
    Config::HXConfigSWRCircular* swr_circular_config = _config->getSWRCircularConfig(getChartType());
    Z_ASSERT((swr_circular_config) != nullptr);
    if (!swr_circular_config)
        return;
    swr_circular_config->setZoomFactor(zoom);
    updateChartAppearance();
    if (_marks_table)
        _marks_table->updateMarks();
}

void ZHXChartView::setXUseAltTicks(bool use)
{
    if (!_config)
        return;
    _config->setXUseAltTicks(use);
    if (_axis_x)
        _axis_x->setTickCount(use ? _config->getXAltTicks() : _config->getXTicks());
}

void ZHXChartView::setYUseAltTicks(bool use)
{
    if (!_config)
        return;
    _config->setYUseAltTicks(use);
    if (_axis_y)
        _axis_y->setTickCount(use ? _config->getYAltTicks() : _config->getYTicks());
}

bool ZHXChartView::isXUseAltTicks() const
{
    return _config && _config->getXUseAltTicks();
}

bool ZHXChartView::isYUseAltTicks() const
{
    return _config && _config->getYUseAltTicks();
}

QPointF ZHXChartView::seriesPointAt(quint16 series_idx, int point_idx) const
{
    const QtCharts::QLineSeries* series = getSeries(series_idx);
    if (!series || series->count() == 0)
        return QPointF(0.0, 0.0);
    return series->at(qBound(0, point_idx, series->count() - 1));
}

double ZHXChartView::getPointFrequency(quint16 series_idx, int point_idx) const
{
    if (series_idx == 0)
        return _hx_ds ? _hx_ds->getScanPoint(EHXScanChannels(_scan_channel), point_idx).frequency / 1e6 : 0.0;
    const ZData::HX::TrM::HXTracesStore* traces_store = tracesStoreOf(_hx_traces);
    if (!traces_store)
        return 0.0;
    const ZData::HX::TrM::HXTraceData* trace_data = traces_store->getTrace(series_idx - 1);
    Z_ASSERT((trace_data) != nullptr);
    const quint16 channel = quint16(seriesChannel());
    if (!trace_data || trace_data->isChannelEmpty(channel))
        return 0.0;
    const QVector<ZData::TScanPoint>& points = trace_data->getChannelData(channel);
    return points[qBound(0, point_idx, points.size() - 1)].frequency / 1e6;
}

double ZHXChartView::valueAtScenePos(quint16 series_idx, const QPoint& pos) const
{
    QtCharts::QLineSeries* series = getSeries(series_idx);
    if (!series || !_chart || series->count() == 0)
        return 0.0;
    const QPointF value = _chart->mapToValue(_chart->mapFromScene(mapToScene(pos)), series);
    const QVector<QPointF> points = series->pointsVector();
    const bool circular = isSmithOrPolar();
    const auto distance = [&](const QPointF& point) {
        return circular ? std::hypot(point.x() - value.x(), point.y() - value.y())
                        : std::abs(point.x() - value.x());
    };
    int best = 0;
    double best_distance = distance(points[0]);
    for (int k = 1; k < points.size(); ++k) {
        const double d = distance(points[k]);
        if (d < best_distance) {
            best = k;
            best_distance = d;
        }
    }
    return circular ? getPointFrequency(series_idx, best) : points[best].x();
}

void ZHXChartView::updateChartAppearance()
{
    if (!_chart || !_axis_x || !_axis_y)
        return;
    const QSignalBlocker block(_chart);
    const bool circular = isSmithOrPolar();
    if (circular) {
        updateChartBackground();
        const QSignalBlocker again(_chart);
        _axes_transformer->applyAxes(getChartType());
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

void ZHXChartView::create()
{
    AChartView::create();
    const QPen pen(Qt::red, 2);
    _limit_line = new QGraphicsLineItem();
    _limit_line->setZValue(2.0);
    _limit_line->setPen(pen);
    _limit_line->hide();
    scene()->addItem(_limit_line);
    _limit_circle = new QGraphicsEllipseItem();
    _limit_circle->setZValue(2.0);
    _limit_circle->setPen(pen);
    _limit_circle->hide();
    scene()->addItem(_limit_circle);
    _marks_store = std::make_unique<ZHXMarksStore>(this);
    // The table has no parent: the proxy owns it.
    _marks_table = new ZHXMarksTable(this);
    _marks_table_proxy = scene()->addWidget(_marks_table);
    // Above every mark: a flag under the table must not cover its rows.
    _marks_table_proxy->setZValue(MARKS_TABLE_Z);
    if (isValidType(getChartType())) {
        const QSignalBlocker block(_chart);
        _axes_transformer->applyAxes(getChartType());
        _axes_transformer->applyTitles();
    }
    updateChartAppearance();
}

void ZHXChartView::destroy()
{
    AChartView::destroy();
    for (QGraphicsItem* item :
         {static_cast<QGraphicsItem*>(_limit_line), static_cast<QGraphicsItem*>(_limit_circle)}) {
        if (item) {
            scene()->removeItem(item);
            delete item;
        }
    }
    _limit_line = nullptr;
    _limit_circle = nullptr;
    if (_marks_table_proxy) {
        scene()->removeItem(_marks_table_proxy);
        delete _marks_table_proxy;
    }
    _marks_table_proxy = nullptr;
    _marks_table = nullptr;
    _marks_store.reset();
}

void ZHXChartView::updateLimitLine()
{
    if (!_limit_line || !_limit_circle || !_config || !_axis_x || !_axis_y)
        return;
    _limit_line->hide();
    _limit_circle->hide();
    const quint16 type = getChartType();
    if (type != quint16(T::SWR) && !isSmithOrPolar())
        return;
    const Config::HXConfigSWR* swr = _config->getSWRConfig(type);
    if (!swr || !swr->isLimitLineEnabled())
        return;
    const double s = swr->getLimitLineValue();
    const QRectF plot = _chart->plotArea();
    if (type == quint16(T::SWR)) {
        const double y = qBound(_axis_y->min(), s, _axis_y->max());
        const QPointF from =
            _chart->mapToScene(_chart->mapToPosition(QPointF(_axis_x->min(), y), _scan_series));
        const QPointF to =
            _chart->mapToScene(_chart->mapToPosition(QPointF(_axis_x->max(), y), _scan_series));
        _limit_line->setLine(QLineF(from, to));
        _limit_line->show();
        return;
    }
    const double g = (s - 1.0) / (s + 1.0);
    const double diameter =
        getZoomFactor() * (std::max(0.01, g) * std::min(plot.width(), plot.height()) - 4.0);
    const QPointF centre = _chart->mapToScene(plot.center());
    _limit_circle->setRect(QRectF(centre.x() - diameter / 2, centre.y() - diameter / 2, diameter, diameter));
    _limit_circle->show();
}

void ZHXChartView::resizeEvent(QResizeEvent* event)
{
    AChartView::resizeEvent(event);
    updateMarksTableGeometry();
}

void ZHXChartView::slotPlotAreaChanged()
{
    updateMarksTableGeometry();
}

void ZHXChartView::updateMarksTableGeometry()
{
    updateChartAppearance();
    if (!_marks_table)
        return;
    _marks_table->updateHeight();
    _marks_table->updatePosition();
    if (_is_scan_data_ready)
        _marks_table->updateMarks();
    // The appearance change lays the chart out again later, with the chart's signals blocked meanwhile:
    // the table takes the settled plot area one turn later.
    ZHXMarksTable* table = _marks_table;
    QTimer::singleShot(0, table, [table] {
        table->updateHeight();
        table->updatePosition();
    });
}

void ZHXChartView::slotConfigChanged()
{
    if (_chart && _axis_x && isValidType(getChartType())) {
        const QSignalBlocker block(_chart);
        _axes_transformer->applyAxes(getChartType());
        _axes_transformer->applyTitles();
    }
    updateLimitLine();
    refreshTraceSeries();
    refreshScanSeries();
    emit signalConfigChangesApplied();
}

void ZHXChartView::slotThemeChanged(int theme_index)
{
    AChartView::slotThemeChanged(theme_index);
    if (_marks_table)
        _marks_table->setTheme(theme_index);
}

void ZHXChartView::themeApplied()
{
    // The base handler replaced the grid picture with a plain brush.
    if (_chart && isSmithOrPolar())
        updateChartAppearance();
}

void ZHXChartView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QtCharts::QLineSeries* series = getSeries(_marks_series_index);
    if (_marks_store && series && series->count() > 0 && event->buttons() == Qt::LeftButton) {
        _marks_store->createMark(valueAtScenePos(_marks_series_index, event->pos()), true);
        return;
    }
    QGraphicsView::mouseDoubleClickEvent(event);
}

ZHXMark* ZHXChartView::markAt(const QPoint& pos) const
{
    if (!_marks_store)
        return nullptr;
    const QList<QGraphicsItem*> under = items(pos);
    for (QGraphicsItem* item : under) {
        QGraphicsObject* object = item->toGraphicsObject();
        auto* mark = object ? qobject_cast<ZHXMark*>(object) : nullptr;
        if (!mark)
            continue;
        for (int i = 0; i < _marks_store->count(); ++i)
            if (_marks_store->getMark(i) == mark)
                return mark;
    }
    return nullptr;
}

void ZHXChartView::mousePressEvent(QMouseEvent* event)
{
    // Arrow keys and Delete act on the selected mark: the pressed one must hold the keyboard.
    ZHXMark* pressed = event->button() == Qt::LeftButton ? markAt(event->pos()) : nullptr;
    if (pressed && pressed != _marks_store->getSelectedMark())
        _marks_store->selectMark(pressed);
    AChartView::mousePressEvent(event);
}

void ZHXChartView::updateChartBackground()
{
    const QRectF plot = _chart->plotArea();
    if (_img_chart_bg.isNull() || plot.width() <= 0.0)
        return;
    const double side = std::min(plot.width(), plot.height()) * getZoomFactor();
    const int whole = int(side);
    if (whole <= 0)
        return;
    QImage icon = _img_chart_bg.pixmap(QSize(whole, whole)).toImage();
    _img_scale = QSizeF(plot.width() / side, plot.height() / side);
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    QColor plot_colour;
    QColor grid_colour;
    if (themeColours(plot_colour, grid_colour)) {
        image.fill(plot_colour);
        icon = tinted(icon, grid_colour);
    } else {
        image.fill(Qt::transparent);
    }
    QPainter painter(&image);
    painter.drawImage(
        QPointF(plot.left() + (plot.width() - whole) / 2, plot.top() + (plot.height() - whole) / 2), icon);
    painter.end();
    _chart->setPlotAreaBackgroundBrush(QBrush(image));
}

QString ZHXChartView::channelName(quint16 channel) const
{
    switch (channel) {
    case quint16(EHXScanChannels::S11):
        return QStringLiteral("S11");
    case quint16(EHXScanChannels::S21):
        return QStringLiteral("S21");
    default:
        return QStringLiteral("S11, S21");
    }
}

void ZHXChartView::updateTitle()
{
    const quint16 type = getChartType();
    if (!_chart || !isValidType(type) || _scan_channel < CHANNEL_MIN || _scan_channel > CHANNEL_MAX)
        return;
    _chart->setTitle(
        QStringLiteral("%1 (%2)").arg(EnumPrinter::toString(T(type)), channelName(_scan_channel)));
}

void ZHXChartView::slotLangLoaded()
{
    updateTitle();
    if (_chart && _axis_x && isValidType(getChartType())) {
        const QSignalBlocker block(_chart);
        _axes_transformer->applyTitles();
    }
}

void ZHXChartView::applyChartTypeAxes(bool with_titles)
{
    if (!_chart || !_axis_x || !isValidType(getChartType()))
        return;
    const QSignalBlocker block(_chart);
    _axes_transformer->applyAxes(getChartType());
    if (with_titles)
        _axes_transformer->applyTitles();
}

void ZHXChartView::slotRangeChanged()
{
    const ZData::HX::DS::HXRangeSliced* range = _hx_ds ? _hx_ds->getRangeSliced() : nullptr;
    if (!range || !_config)
        return;
    if (!range->isZeroSpan()) {
        if (_skip_dtf_reset)
            _skip_dtf_reset = false;
        else if (_config->getDTFConfig())
            _config->getDTFConfig()->resetToFullRange();
    } else if (getChartType() == quint16(T::DTF)) {
        const std::vector<T> offered = ZHXChartConfig::getChartTypes(_scan_channel);
        if (!offered.empty())
            setChartType(quint16(offered.front()));
        return;
    }
    applyChartTypeAxes(true);
    if (_marks_table)
        _marks_table->relocateMarks();
    double min = 0.0;
    double max = 0.0;
    getXRange(min, max);
    emit signalAxesRangeChanged(min, max);
}

void ZHXChartView::setChartArrange(qint32 corner)
{
    const QString corner_name = EnumPrinter::toString(ZCommon::EChartArrangeCorners(corner));
    if (!first_arrange_logged) {
        first_arrange_logged = true;
        ZCore::Utility::logLine(tag(), QtInfoMsg,
                                QStringLiteral(">> first setChartArrange(%1)").arg(corner_name));
    } else {
        ZCore::Utility::logLine(tag(), QtDebugMsg, QStringLiteral(">> setChartArrange(%1)").arg(corner_name));
    }
    _chart_arrange = corner;
}

qint32 ZHXChartView::getChartArrange() const
{
    return _chart_arrange;
}

quint16 ZHXChartView::getChartType() const
{
    return _config ? _config->getChartType() : ZHXChartConfig::NO_CHART_TYPE;
}

void ZHXChartView::createChart()
{
    if (!_chart) {
        _chart = new QtCharts::QChart();
        // The view hands back the chart it was built with; nothing else refers to it.
        QtCharts::QChart* const initial = chart();
        setChart(_chart);
        if (initial != _chart)
            delete initial;
    }
    _chart->setTheme(QtCharts::QChart::ChartThemeDark);
    _chart->setAnimationOptions(QtCharts::QChart::NoAnimation);
    _chart->layout()->setContentsMargins(0, 0, 0, 0);
    _chart->setBackgroundRoundness(0);
    QFont title_font = _chart->titleFont();
    title_font.setPixelSize(TITLE_PIXEL_SIZE);
    _chart->setTitleFont(title_font);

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
    _axis_x->setTickCount(X_TICKS);
    _axis_y->setTickCount(Y_TICKS);
    _axis_x->setLabelFormat(QStringLiteral("%.3f"));
    _axis_y->setLabelFormat(QStringLiteral("%i"));
    _chart->addAxis(_axis_x, Qt::AlignBottom);
    _chart->addAxis(_axis_y, Qt::AlignLeft);
    _scan_series->attachAxis(_axis_x);
    _scan_series->attachAxis(_axis_y);
}

void ZHXChartView::destroyChart()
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

void ZHXChartView::generateDefaultSettings()
{
    logStep("ZChart::HX::ZHXChartView::generateDefaultSettings", QtInfoMsg);
    ZCore::ZSettings* settings =
        Abstract::liveSettingsOrReport(tag(), QT_TRID_NOOP("wb_err_cant_write_default_settings"));
    if (!settings)
        return;
    const Abstract::TChartSettingsScope scope(*settings, getChartArrange());
    writeTickKeys(*settings, X_ALT_TICKS_DEFAULT, false, Y_ALT_TICKS_DEFAULT, false);
    settings->setValue(SCAN_CHANNEL_KEY, quint16(EHXScanChannels::S11));
    settings->setValue(CHART_TYPE_KEY, DEFAULT_CHART_TYPE);
    if (_marks_store)
        _marks_store->generateDefaultSettings(settings);
    if (_marks_table)
        _marks_table->generateDefaultSettings(settings);
}

void ZHXChartView::saveSettings()
{
    logStep("ZChart::HX::ZHXChartView::saveSettings", QtInfoMsg);
    ZCore::ZSettings* settings =
        Abstract::liveSettingsOrReport(tag(), QT_TRID_NOOP("wb_err_cant_write_settings"));
    if (!settings)
        return;
    if (!_config)
        return;
    const Abstract::TChartSettingsScope scope(*settings, getChartArrange());
    writeTickKeys(*settings, _config->getXAltTicks(), _config->getXUseAltTicks(), _config->getYAltTicks(),
                  _config->getYUseAltTicks());
    settings->setValue(SCAN_CHANNEL_KEY, _scan_channel);
    settings->setValue(CHART_TYPE_KEY, _config->getChartType());
    _config->saveSettings(settings);
    if (_marks_store)
        _marks_store->saveSettings(settings);
    if (_marks_table)
        _marks_table->saveSettings(settings);
    saveTraceSeries(settings);
}

void ZHXChartView::restoreSettings()
{
    logStep("ZChart::HX::ZHXChartView::restoreSettings", QtInfoMsg);
    ZCore::ZSettings copy;
    if (!_config || !Abstract::copyLiveSettingsOrWarn(tag(), copy))
        return;
    const Abstract::TChartSettingsScope scope(copy, getChartArrange());
    _config->setXAltTicks(readU16(copy, X_ALT_TICKS_KEY, X_ALT_TICKS_DEFAULT));
    setXUseAltTicks(Config::readKey<bool>(&copy, X_USE_ALT_TICKS_KEY, false));
    _config->setYAltTicks(readU16(copy, Y_ALT_TICKS_KEY, Y_ALT_TICKS_DEFAULT));
    setYUseAltTicks(Config::readKey<bool>(&copy, Y_USE_ALT_TICKS_KEY, false));
    setScanChannel(readU16(copy, SCAN_CHANNEL_KEY, quint16(EHXScanChannels::S11)));
    restoreChartType(readU16(copy, CHART_TYPE_KEY, DEFAULT_CHART_TYPE));
    _config->restoreSettings(&copy);
    if (_marks_table)
        _marks_table->restoreSettings(&copy);
    // The marks store waits for drawn data: restoreSeriesDependent.
    _skip_dtf_reset = true;
    _is_series_restored = false;
    updateChartAppearance();
    if (_marks_table) {
        _marks_table->updateHeight();
        _marks_table->updatePosition();
        if (_is_scan_data_ready)
            _marks_table->updateMarks();
    }
    restoreTraceSeries(&copy);
}

void ZHXChartView::restoreChartType(quint16 type)
{
    setChartType(type);
    // A view without any type would refuse every slice: the refused type falls back to one that
    // every channel offers.
    if (!isValidType(getChartType()))
        setChartType(DEFAULT_CHART_TYPE);
}

void ZHXChartView::restoreSeriesDependent()
{
    if (_is_series_restored)
        return;
    logStep("ZChart::HX::ZHXChartView::restoreSeriesDependent", QtInfoMsg);
    _is_series_restored = true;
    ZCore::ZSettings copy;
    if (!Abstract::copyLiveSettingsOrWarn(tag(), copy))
        return;
    const Abstract::TChartSettingsScope scope(copy, getChartArrange());
    if (_marks_store)
        _marks_store->restoreSettings(&copy);
}

void ZHXChartView::restoreTraceSeries(ZCore::ZSettings* settings)
{
    _is_traces_synced = true;
    const ZData::HX::TrM::HXTracesStore* traces_store = tracesStoreOf(_hx_traces);
    if (!traces_store)
        return;
    for (int i = 0; i < traces_store->getTracesCount(); ++i)
        slotLoadedTrace(i);
    // Items of files that failed to load again have no series: skipping them keeps the rest aligned.
    const QVector<quint16>& ignored = _hx_traces->getRestoredTraceIndexes();
    const int count = settings->beginReadArray(tracesKey());
    size_t next_store = 0;
    for (int i = 0; i < count && next_store < _trace_series_stores.size(); ++i) {
        if (ignored.contains(quint16(i)))
            continue;
        settings->setArrayIndex(i);
        _trace_series_stores[next_store++]->restoreSettings(settings);
    }
    settings->endArray();
}

void ZHXChartView::saveTraceSeries(ZCore::ZSettings* settings)
{
    settings->remove(tracesKey());
    if (_trace_series_stores.empty())
        return;
    const ZData::HX::TrM::HXTracesStore* traces_store = tracesStoreOf(_hx_traces);
    if (!traces_store || traces_store->getSavedTracesCount() == 0)
        return;
    settings->beginWriteArray(tracesKey());
    int item = 0;
    for (size_t i = 0; i < _trace_series_stores.size(); ++i) {
        const ZData::HX::TrM::HXTraceData* trace = traces_store->getTrace(int(i));
        // Memory-only traces do not come back with the profile.
        if (!trace || !trace->isSavedToFile())
            continue;
        settings->setArrayIndex(item++);
        _trace_series_stores[i]->saveSettings(settings);
    }
    settings->endArray();
}

void ZHXChartView::slotLoadedTrace(int new_trace_data_index)
{
    if (!_is_traces_synced)
        return;
    const ZData::HX::TrM::HXTracesStore* traces_store = tracesStoreOf(_hx_traces);
    ZData::HX::TrM::HXTraceData* trace =
        traces_store ? traces_store->getTrace(new_trace_data_index) : nullptr;
    if (!trace)
        return;
    _trace_caches.push_back(std::make_unique<HXTraceDataCache>(_scan_processor.get(), trace));
    _trace_series_stores.push_back(std::make_unique<HXTraceSeriesStore>(this, _trace_caches.back().get()));
    recolourTraceSeries();
    _dtf_peaks.resize(new_trace_data_index + 2);
    _min_max_indices.resize(new_trace_data_index + 2);
    updateSeriesExtrema(quint16(new_trace_data_index + 1));
    emit signalLoadedTrace(new_trace_data_index);
}

void ZHXChartView::slotRemovingTrace(int removing_trace_data_index)
{
    if (!_is_traces_synced || removing_trace_data_index < 0 ||
        removing_trace_data_index >= traceSeriesCount())
        return;
    // New marks keep following the same trace; those of the removed one fall back to the live series.
    const int removed_series = removing_trace_data_index + 1;
    if (_marks_series_index > removed_series)
        --_marks_series_index;
    else if (_marks_series_index == removed_series)
        _marks_series_index = 0;
    emit signalRemovingTrace(removing_trace_data_index);
    _trace_series_stores.erase(_trace_series_stores.begin() + removing_trace_data_index);
    _trace_caches.erase(_trace_caches.begin() + removing_trace_data_index);
    recolourTraceSeries();
    const int series_idx = removing_trace_data_index + 1;
    if (series_idx < _dtf_peaks.size())
        _dtf_peaks.remove(series_idx);
    if (series_idx < _min_max_indices.size())
        _min_max_indices.remove(series_idx);
    emit signalRemovedTrace(removing_trace_data_index);
}

void ZHXChartView::slotClearedTraces()
{
    if (!_is_traces_synced)
        return;
    _marks_series_index = 0;
    emit signalClearingTraces();
    removeTraceSeries();
}

void ZHXChartView::slotTracesRestoringSettings()
{
    slotClearedTraces();
    // The service's reloaded traces get their series from the view's own restore, which follows.
    _is_traces_synced = false;
}

void ZHXChartView::slotTracesSavedMemoryFile()
{
    refreshTraceSeries();
}

void ZHXChartView::removeTraceSeries()
{
    _trace_series_stores.clear();
    _trace_caches.clear();
}

void ZHXChartView::refreshTraceSeries()
{
    if (_trace_series_stores.empty())
        return;
    for (size_t i = 0; i < _trace_series_stores.size(); ++i) {
        _trace_series_stores[i]->reloadSeries();
        updateSeriesExtrema(quint16(i + 1));
    }
    recolourTraceSeries();
}

void ZHXChartView::recolourTraceSeries()
{
    const EHXScanChannels channel = seriesChannel();
    int colour = 1;
    for (const auto& store : _trace_series_stores) {
        if (!store->isSeriesEmpty(channel))
            store->setSeriesColor(channel, paletteColor(colour++));
    }
    if (!_chart || !_scan_series)
        return;
    // Added last, the live series is drawn above the traces.
    _chart->removeSeries(_scan_series);
    _chart->addSeries(_scan_series);
    for (QtCharts::QValueAxis* axis : {_axis_x, _axis_y})
        if (axis)
            _scan_series->attachAxis(axis);
    _scan_series->setColor(paletteColor(0));
}

} // namespace ZChart::HX
