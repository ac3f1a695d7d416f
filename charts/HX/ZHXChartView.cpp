/*
 * Specialises the shared sweep chart view for the two-port mode. The view is bound to one scan
 * channel, S11 or S21. It takes that channel's processed sweep from the data scan service and
 * draws it as one chart type, with stored traces as extra series. It keeps the scan channel
 * counter balanced across activation, deactivation and channel switches. It cuts scan drawing
 * while calibration data are requested, and it saves the channel in the profile. initDependencies
 * must run before the connect and activation methods, because they read the service pointers it
 * fills.
 */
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
#include "charts/HX/marks/ZHXMark.h"
#include "charts/HX/marks/ZHXMarksStore.h"
#include "charts/HX/marks/ZHXMarksTable.h"
#include "charts/abstract/ChartViewSettings.h"
#include "charts/abstract/TSweepChartViewImpl.h"
#include "core/common/EChartArrangeCorners.h"
#include "core/common/Utility.h"
#include "core/common/ZAssert.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/HX/SHXDataScan.h"
#include "core/services/HX/cal/HXCalibTransfer.h"
#include "core/services/HX/cal/SHXCalibration.h"
#include "core/services/HX/ds/HXRangeSliced.h"
#include "core/services/HX/ds/HXScanChannelCounter.h"
#include "core/services/HX/trm/SHXTraces.h"

#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <algorithm>

namespace ZChart::HX {

namespace {

// The number of x-axis ticks a new view starts with.
constexpr int X_TICKS = 5;

using T = EHXChartType;
using ZData::HX::EHXScanChannels;

// The view's channel is held within these bounds. NO_SCAN_CHANNEL lies outside them, so
// updateTitle does nothing until a channel is set.
constexpr quint16 CHANNEL_MIN = 1;
constexpr quint16 CHANNEL_MAX = 2;

const QString SCAN_CHANNEL_KEY = QStringLiteral("scan_channel");
// Offered by both channels, so every view can show it.
constexpr quint16 DEFAULT_CHART_TYPE = quint16(T::LOG_MAG);

// A decimal u16 of the profile, or the fallback for anything else.
quint16 readU16(const ZCore::ZSettings& settings, const QString& key, quint16 fallback)
{
    quint64 value = 0;
    // The 0xFFFF limit keeps an accepted value inside the u16 range before the cast. Anything
    // readUnsigned rejects gives the fallback.
    return Abstract::readUnsigned(settings.value(key), 0xFFFF, value) ? quint16(value) : fallback;
}

// The first placement of any two-port view is logged at info level, later ones at debug level.
bool first_arrange_logged = false;

} // namespace

ZHXChartView::ZHXChartView(QWidget* parent) : TSweepChartView(parent)
{
    // The qualified calls name this class's versions explicitly; inside a constructor, virtual
    // dispatch would not go further anyway.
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

void ZHXChartView::initDependencies()
{
    // A missing service is reported, not thrown, so construction goes on with that pointer null.
    _hx_calib = PresetServices::calibration();
    Z_ASSERT((_hx_calib) != nullptr);
    _data_scan = PresetServices::dataScan();
    if (!_data_scan)
        ZCore::Detail::reportAssert(__FILE__, __LINE__, "(_hx_ds) != nullptr");
    _traces = PresetServices::traces();
    if (!_traces)
        ZCore::Detail::reportAssert(__FILE__, __LINE__, "(_hx_traces) != nullptr");

    // The mark processor is owned by the view through the unique pointer and gets its factory
    // methods right after it is built.
    makeProcessors();
    _mark_processor = std::make_unique<HXDataMarkProcessor>(this);
    _mark_processor->initFactoryMethods();
}

bool ZHXChartView::loadConnections()
{
    // The base connections come first, then the traces service's saved-memory-file signal, which
    // rebuilds the trace series.
    ASweepChartView::loadConnections();
    if (_traces)
        _connections << connect(_traces, &ZData::HX::SHXTraces::signalSavedMemoryFile, this,
                                &ZHXChartView::slotTracesSavedMemoryFile);
    return true;
}

bool ZHXChartView::loadActive()
{
    // The counter exists while the service's resources are loaded.
    if (auto* counter = _data_scan ? _data_scan->getScanChannelCounter() : nullptr) {
        // Counts this view as a user and its channel as in use. unloadActive undoes both in
        // reverse order, so the counts stay balanced.
        counter->increaseMaxUsers();
        counter->increaseChannelUsage(EHXScanChannels(_scan_channel));
    }
    return ASweepChartView::loadActive();
}

bool ZHXChartView::unloadActive()
{
    // The base unloads first; the counter is then released only if it still exists.
    ASweepChartView::unloadActive();
    if (auto* counter = _data_scan ? _data_scan->getScanChannelCounter() : nullptr) {
        counter->decreaseChannelUsage(EHXScanChannels(_scan_channel));
        counter->decreaseMaxUsers();
    }
    return true;
}

QMetaObject::Connection ZHXChartView::connectScanData()
{
    // The caller keeps this handle in _scan_data_connection, and the calibration handlers below
    // cut and restore it.
    return connect(_data_scan, &ZData::HX::SHXDataScan::signalProcessedScanChannelData, this,
                   &ZHXChartView::slotGotScanChannelData);
}

void ZHXChartView::connectModeActive(QList<QMetaObject::Connection>& connections)
{
    connections << connect(_data_scan, &ZData::HX::SHXDataScan::signalClearedBuffersData, this,
                           &ZHXChartView::slotScanClearedBuffersData);
    if (auto* transfer = _hx_calib ? _hx_calib->getCalibTransfer() : nullptr) {
        // No drawing while calibration data are read from the instrument.
        connections << connect(transfer, &ZData::HX::CAL::HXCalibTransfer::signalInitRequestCalibData, this,
                               [this]() { disconnect(_scan_data_connection); });
        connections << connect(transfer, &ZData::HX::CAL::HXCalibTransfer::signalFinishedRequestCalibData,
                               this, [this]() {
                                   // Disconnecting first means a finish without a matching init
                                   // cannot leave two live connections, which would draw each
                                   // sweep twice.
                                   disconnect(_scan_data_connection);
                                   // Only an enabled view reconnects; a disabled one stays cut off
                                   // until it is activated again.
                                   if (ZCore::Abstract::ASwitchable::isEnabled())
                                       _scan_data_connection = connectScanData();
                               });
    }
    if (_config)
        connections << connect(_config.get(), &ZHXChartConfig::signalConfigChanged, this,
                               &ZHXChartView::slotConfigChanged);
}

void ZHXChartView::slotGotScanChannelData(ZData::HX::EHXScanChannels /*target_channel*/)
{
    // The channel argument is ignored, because takeScanPoints checks the active channel itself.
    slotGotScanData();
}

bool ZHXChartView::takeScanPoints(QVector<ZData::TScanPoint>& out)
{
    if (!_data_scan || !_data_scan->hasScanData())
        return false;
    const quint16 active = quint16(_data_scan->getActiveScanChannel());
    // Data are taken when the service's active channel is this view's or BOTH. For example, a view
    // on S21 while S11 is active returns false and draws nothing.
    if (active != _scan_channel && active != quint16(EHXScanChannels::BOTH))
        return false;
    const EHXScanChannels channel = EHXScanChannels(_scan_channel);
    // qMax keeps a negative size from wrapping to a huge count in the uint cast.
    const int count = _data_scan->getProcessedDataSize(channel);
    // The whole sweep is shared with the service's buffer, not copied.
    _data_scan->getScanData(channel, 0, uint(qMax(0, count)), out);
    // Records which channel these points belong to, so stillDrawable can reject them if the
    // channel changes before drawing.
    _pending_channel = _scan_channel;
    return true;
}

bool ZHXChartView::stillDrawable() const
{
    // Points of the channel the view showed before a switch are not drawn.
    return _pending_channel == _scan_channel;
}

void ZHXChartView::autoRangeAxes(quint16 type)
{
    // Unwrapped phase and group delay autorange only their y axis; every other type uses the
    // shared autorange.
    if (type == quint16(T::UNWRAP_PHASE) || type == quint16(T::GROUP_DELAY))
        _axes_transformer->autoRangeY();
    else
        TSweepChartView::autoRangeAxes(type);
}

ZData::HX::EHXScanChannels ZHXChartView::seriesChannel() const
{
    // Clamping turns NO_SCAN_CHANNEL into CHANNEL_MAX, so a view with no channel still gives a
    // usable series channel.
    return EHXScanChannels(qBound(CHANNEL_MIN, _scan_channel, CHANNEL_MAX));
}

bool ZHXChartView::isOfferedType(quint16 type) const
{
    // A type the channel does not offer is logged as a warning and rejected.
    const std::vector<T> offered = ZHXChartConfig::getChartTypes(_scan_channel);
    if (std::find(offered.begin(), offered.end(), T(type)) != offered.end())
        return true;
    ZCore::Utility::logLine(tag(), QtWarningMsg,
                            QStringLiteral(">> somehow managed to set incorrect chart type '%1' for given "
                                           "scan channel: %2")
                                .arg(EnumPrinter::toString(T(type)), channelName(_scan_channel)));
    return false;
}

quint16 ZHXChartView::zeroSpanType() const
{
    const std::vector<T> offered = ZHXChartConfig::getChartTypes(_scan_channel);
    // This is the front of the channel's list: SMITH for the S11 list, PHASE for the S21 list.
    return offered.empty() ? DEFAULT_CHART_TYPE : quint16(offered.front());
}

quint16 ZHXChartView::defaultChartType() const
{
    return DEFAULT_CHART_TYPE;
}

int ZHXChartView::initialXTicks() const
{
    return X_TICKS;
}

void ZHXChartView::setScanChannel(quint16 channel)
{
    // A value below or above the range is clamped; for example, 0 becomes 1 and 5 becomes 2.
    const quint16 clamped = qBound(CHANNEL_MIN, channel, CHANNEL_MAX);
    auto* counter = _data_scan ? _data_scan->getScanChannelCounter() : nullptr;
    // Only an enabled view is counted, matching loadActive. When the clamped channel equals the
    // current one, the decrease and increase cancel out.
    if (counter && ZCore::Abstract::ASwitchable::isEnabled()) {
        counter->decreaseChannelUsage(EHXScanChannels(_scan_channel));
        counter->increaseChannelUsage(EHXScanChannels(clamped));
    }
    // No real change, so the title and series are not rebuilt.
    if (clamped == _scan_channel)
        return;
    _scan_channel = clamped;
    // The title and scan series follow the new channel before listeners are told; the trace series
    // are rebuilt last.
    updateTitle();
    refreshScanSeries();
    emit signalChangedScanChannel();
    refreshTraceSeries();
}

quint16 ZHXChartView::getTargetUnits() const
{
    // Only a DTF chart with a DTF config uses metres or nanoseconds, chosen by its domain;
    // everything else, including a missing config, uses MHz.
    if (getChartType() != quint16(T::DTF) || !_config || !_config->getDTFConfig())
        return quint16(EHXChartTargetUnits::MEGAHERTZ);
    return _config->getDTFConfig()->getDomain() == quint16(EHXDTFDomain::DISTANCE)
               ? quint16(EHXChartTargetUnits::METERS)
               : quint16(EHXChartTargetUnits::NANOSECONDS);
}

double ZHXChartView::getPointFrequency(quint16 series_idx, int point_idx) const
{
    if (series_idx == 0)
        return _data_scan
                   ? _data_scan->getScanPoint(EHXScanChannels(_scan_channel), point_idx).frequency / 1e6
                   : 0.0;
    // Trace series start at index 1, so the trace cache index is series_idx - 1.
    const HXTraceDataCache* cache = getTraceCache(series_idx - 1);
    const ZData::HX::TrM::HXTraceData* trace_data = cache ? cache->getTraceData() : nullptr;
    Z_ASSERT((trace_data) != nullptr);
    const quint16 channel = quint16(seriesChannel());
    if (!trace_data || trace_data->isChannelEmpty(channel))
        return 0.0;
    const QVector<ZData::TScanPoint>& points = trace_data->getChannelData(channel);
    // An index out of range is clamped to the nearest end; for example, point 500 on a 401-point
    // trace reads point 400.
    return points[qBound(0, point_idx, points.size() - 1)].frequency / 1e6;
}

QString ZHXChartView::channelName(quint16 channel) const
{
    switch (channel) {
    case quint16(EHXScanChannels::S11):
        return QStringLiteral("S11");
    case quint16(EHXScanChannels::S21):
        return QStringLiteral("S21");
    default:
        // Any other value, such as BOTH, names both channels.
        return QStringLiteral("S11, S21");
    }
}

void ZHXChartView::updateTitle()
{
    const quint16 type = getChartType();
    // No title is set before the chart exists, for an invalid type, or while the channel is
    // outside the valid range.
    if (!chart() || !isValidType(type) || _scan_channel < CHANNEL_MIN || _scan_channel > CHANNEL_MAX)
        return;
    chart()->setTitle(
        QStringLiteral("%1 (%2)").arg(EnumPrinter::toString(T(type)), channelName(_scan_channel)));
}

void ZHXChartView::setChartArrange(qint32 corner)
{
    // The flag is shared by every two-port view, so only the first placement among them is logged
    // at info level.
    arrangeLogged(corner, first_arrange_logged);
}

void ZHXChartView::writeModeKeys(ZCore::ZSettings& settings, bool defaults)
{
    // Defaults write S11, whatever the current channel is.
    settings.setValue(SCAN_CHANNEL_KEY, defaults ? quint16(EHXScanChannels::S11) : _scan_channel);
}

void ZHXChartView::restoreModeKeys(const ZCore::ZSettings& settings)
{
    // Going through setScanChannel clamps the stored value and updates the counter, title and
    // series. A missing or unreadable key gives S11.
    setScanChannel(readU16(settings, SCAN_CHANNEL_KEY, quint16(EHXScanChannels::S11)));
}

bool ZHXChartView::selectMarkObject(QGraphicsObject* object)
{
    // Returns false when there is no marks store.
    return _marks_store && _marks_store->selectMarkItem(object);
}

void ZHXChartView::slotTracesSavedMemoryFile()
{
    refreshTraceSeries();
}

} // namespace ZChart::HX

// Explicitly instantiates the shared template for the two-port traits, so its member definitions
// are emitted in this file.
template class ZChart::Abstract::TSweepChartView<ZChart::HX::HXChartViewTraits>;
