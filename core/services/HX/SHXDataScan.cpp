#include "core/services/HX/SHXDataScan.h"

#include "core/common/EnumPrinter.h"
#include "core/common/ZAssert.h"
#include "core/configurator/AppConfigPreset.h"
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MDevice.h"
#include "core/managers/MSettings.h"
#include "core/managers/dm/CommandQueue.h"
#include "core/managers/dm/EDeviceCommands.h"
#include "core/managers/dm/EDeviceStates.h"
#include "core/managers/stm/ESettingsGroups.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/HX/SHXDeviceParams.h"
#include "core/services/HX/cal/SHXCalibration.h"
#include "core/services/HX/ds/HXScanReplyCapacity.h"
#include "core/services/HX/ds/HXScanWire.h"

#include <QDateTime>
#include <QDebug>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace ZData::HX {

namespace {

using CAL::ECalibrationState;
using DM::CommandQueue;
using DM::CommandQueueElem;

const QString START_KEY = QStringLiteral("start_hz");
const QString STOP_KEY = QStringLiteral("end_hz");
const QString POINTS_KEY = QStringLiteral("points_amount");
const QString EL_DELAY_VALUE_KEY = QStringLiteral("el_delay_value");
const QString EL_DELAY_ENABLED_KEY = QStringLiteral("el_delay_enabled");
const QString CW_VALUE_KEY = QStringLiteral("cw_mode_value_hz");
const QString AVG_WINDOW_KEY = QStringLiteral("time_avg_window_size");
const QString AVG_WINDOW_NOTE =
    QStringLiteral("Amount of scan passes to calculate an average series (1-100)");
const QString AVG_ENABLED_KEY = QStringLiteral("time_avg_enabled");
const QString REF_RESIST_VALUE_KEY = QStringLiteral("ref_resist_value");
const QString REF_RESIST_ENABLED_KEY = QStringLiteral("ref_resist_enabled");

constexpr quint64 DEFAULT_START_HZ = 1000000000ULL;
constexpr quint64 DEFAULT_STOP_HZ = 3000000000ULL;
constexpr quint32 DEFAULT_POINTS = 1000;
constexpr quint64 DEFAULT_CW_HZ = 123000000ULL;
constexpr quint16 DEFAULT_AVG_WINDOW = 1;

const char* flag(bool value)
{
    return value ? "true" : "false";
}

QString scanGroup()
{
    return EnumPrinter::toString(ZCore::ESettingsGroups::Scan);
}

// A value that is missing, not a scalar or not convertible as a whole gives the fallback.
template <typename T> T readValue(const ZCore::ZSettings& settings, const QString& key, T fallback)
{
    try {
        const YAML::Node node = settings.value(key);
        if (!node.IsDefined() || !node.IsScalar())
            return fallback;
        return node.as<T>(fallback);
    } catch (const YAML::Exception&) {
        return fallback;
    }
}

// The CW frequency inside the instrument's range, when the range is known.
ZCore::TFrequency clampedCW(const ZCore::TFrequency& frequency, const std::optional<quint64>& min_hz,
                            const std::optional<quint64>& max_hz)
{
    if (!min_hz || !max_hz)
        return frequency;
    const ZCore::TFrequency min{double(*min_hz)};
    const ZCore::TFrequency max{double(*max_hz)};
    if (frequency < min)
        return min;
    if (frequency > max)
        return max;
    return frequency;
}

quint64 wholeHz(const ZCore::TFrequency& frequency)
{
    return frequency.hz() > 0.0 ? static_cast<quint64>(frequency.hz()) : 0;
}

} // namespace

SHXDataScan::SHXDataScan()
{
    qRegisterMetaType<ZData::HX::EHXScanChannels>("ZData::HX::EHXScanChannels");
    qRegisterMetaType<ZData::HX::EHXScanPP>("ZData::HX::EHXScanPP");
    qRegisterMetaType<ZData::TDeviceReply>("ZData::TDeviceReply");
    qRegisterMetaType<ZData::DM::CommandQueueElem*>("ZData::DM::CommandQueueElem*");
    SHXDataScan::unloadResources();
}

SHXDataScan::~SHXDataScan()
{
    _processors.clear();
    _accumulators.clear();
}

QString SHXDataScan::tag() const
{
    return QStringLiteral("SHXDataScan");
}

void SHXDataScan::initDependencies()
{
    const ZCore::AppConfigPreset* preset =
        ZCore::AppConfigurator::instance().presetFor(EDeviceClasses::VNA_HX);
    _hx_calib = preset ? qobject_cast<SHXCalibration*>(preset->cb()) : nullptr;
    Z_ASSERT((_hx_calib) != nullptr);
    _hx_dp = preset ? qobject_cast<SHXDeviceParams*>(preset->dp()) : nullptr;
    Z_ASSERT((_hx_dp) != nullptr);
}

void SHXDataScan::loadResources()
{
    _scan_range = std::make_unique<DS::HXRangeSliced>();
    _channel_counter = std::make_unique<DS::HXScanChannelCounter>();
    const DS::THXStepServices services{_hx_calib, this};
    _processors.clear();
    _accumulators.clear();
    for (quint16 channel : {quint16(EHXScanChannels::S11), quint16(EHXScanChannels::S21)}) {
        _processors.push_back(std::make_unique<DS::HXDataScanProcessor>(channel, services));
        _processors.back()->rebuild(_post_process);
        _accumulators.push_back(std::make_unique<DS::HXDataScanAccumulator>(this));
    }
}

bool SHXDataScan::loadConnections()
{
    Z_ASSERT((_scan_range) != nullptr);
    unloadConnections();
    MDevice& device = MDevice::instance();
    _connections << connect(&device, &MDevice::signalGotDeviceParam, this, &SHXDataScan::slotGotDeviceParams);
    // Handled later from the event loop, like a queued connection, with the element guarded: the queue may
    // finish or clear it before then.
    _connections << connect(
        &device, &MDevice::signalExternalProcessDeviceReply, this,
        [this](CommandQueueElem* current_process, const ZData::TDeviceReply& device_reply) {
            const QPointer<CommandQueueElem> element(current_process);
            QMetaObject::invokeMethod(
                this, [this, element, device_reply] { handleDeviceReply(element, device_reply); },
                Qt::QueuedConnection);
        });
    if (_hx_calib) {
        _connections << connect(_hx_calib, &SHXCalibration::signalStartedCalibration, this,
                                &SHXDataScan::slotStartedCalibration);
        _connections << connect(_hx_calib, &SHXCalibration::signalFinishedCalibration, this,
                                &SHXDataScan::slotFinishedCalibration);
    }
    _connections << connect(&device, &MDevice::signalStartupFinished, this,
                            &SHXDataScan::slotPostDeviceStartup);
    // One announcement per closure, whichever transport: the queue is already empty when it comes.
    _connections << connect(&device, &MDevice::signalLinkClosed, this, &SHXDataScan::slotSerialPortClosed);
    if (_scan_range)
        _connections << connect(_scan_range.get(), &DS::HXRangeSliced::signalUpdated, this,
                                &SHXDataScan::slotClearBuffersData);
    if (_channel_counter)
        _connections << connect(_channel_counter.get(), &DS::HXScanChannelCounter::signalChangedTargetChannel,
                                this, &SHXDataScan::setActiveScanChannel);
    ZCore::MSettings& settings = ZCore::MSettings::instance();
    _connections << connect(&settings, &ZCore::MSettings::signalGenerateDefaultSettings, this,
                            &SHXDataScan::generateDefaultSettings);
    _connections << connect(&settings, &ZCore::MSettings::signalSaveCurrentSettings, this,
                            &SHXDataScan::saveSettings);
    _connections << connect(&settings, &ZCore::MSettings::signalRestoreCurrentSettings, this,
                            &SHXDataScan::restoreSettings);
    return true;
}

bool SHXDataScan::unloadConnections()
{
    for (const QMetaObject::Connection& connection : qAsConst(_connections))
        disconnect(connection);
    _connections.clear();
    return true;
}

void SHXDataScan::unloadResources()
{
    dropPendingSteps();
    setScanPause(true, false);
    _active_channel = EHXScanChannels(NO_CHANNEL);
    _scan_range.reset();
    slotClearBuffersData();
    _channel_counter.reset();
    _processors.clear();
    _accumulators.clear();
    _is_expecting = false;
    _cw_request_active = false;
    _was_sent = false;
    _was_replied = false;
    _cw_enable_pending = false;
    _requested = TRequestedSlice();
    _request_elem.clear();
    _request_queued = false;
}

void SHXDataScan::enqueueRequestScan()
{
    logStep("ZData::HX::SHXDataScan::enqueueRequestScan");
    if (_hx_calib) {
        const ECalibrationState state = _hx_calib->getCalibrationState();
        if (_calibration_scan_active || state != ECalibrationState::Failed) {
            _enqueue_warned = false;
        } else {
            if (_enqueue_warned)
                return;
            qWarning().noquote().nospace()
                << tag() << " "
                << ">> calibration state prevents enqueuing scan: " << qint32(state);
            _enqueue_warned = true;
            return;
        }
    }
    if (isPaused()) {
        qDebug().noquote().nospace() << tag() << " "
                                     << ">> paused, skipping enqueue";
        return;
    }
    if (_was_replied || !_was_sent) {
        // A resume and the end of a reply can both ask for the next slice before the first request is sent.
        if (_request_queued) {
            qDebug().noquote().nospace() << tag() << " "
                                         << ">> scan request already queued";
            return;
        }
        _request_queued = true;
        enqueueRequest(&SHXDataScan::requestDataScan);
        return;
    }
    qWarning().noquote().nospace() << tag() << " "
                                   << ">> enq: req replied: " << flag(_was_replied)
                                   << ", req sent: " << flag(_was_sent);
}

void SHXDataScan::enqueueRequest(void (SHXDataScan::*sender)(const ZData::TCommandHeader&))
{
    // The element may reach the head after this service was unloaded; the sender then has nothing to send and
    // gives the queue back at once.
    QPointer<SHXDataScan> self(this);
    CommandQueue::instance().enqueueWithHandler(
        quint16(EDeviceCommands::DA_GET_SCAN_DATA),
        [self, sender](const ZData::TCommandHeader& header) {
            if (self)
                (self.data()->*sender)(header);
        },
        0, false);
}

void SHXDataScan::enqueueRequestCW()
{
    enqueueRequest(&SHXDataScan::requestSetGeneratorMode);
}

quint8 SHXDataScan::bandwidthIdx() const
{
    return _hx_calib ? _hx_calib->getBandwidthIdx() : 0;
}

void SHXDataScan::requestDataScan(const ZData::TCommandHeader& header)
{
    _request_queued = false;
    CommandQueueElem* element = CommandQueue::instance().currentProcess();
    if (!_scan_range) {
        Z_ASSERT((_scan_range) != nullptr);
        if (element)
            emit element->signalFinishedWork(true);
        return;
    }
    _request_elem = element;
    _requested.frequencies = _scan_range->nextSlice();
    _requested.start_idx = _scan_range->getSliceStartIndex();
    _requested.channel = _active_channel;
    const QByteArray payload = DS::HXScanWire::encodeScanRequest(bandwidthIdx(), _requested.frequencies);
    _is_expecting = true;
    _was_sent = true;
    _was_replied = false;
    qDebug().noquote().nospace() << tag() << " "
                                 << ">> requestDataScan: was_sent=" << flag(_was_sent)
                                 << " was_replied=" << flag(_was_replied)
                                 << " is_expecting=" << flag(_is_expecting)
                                 << " target_ch=" << EnumPrinter::toString(_active_channel);
    MDevice::instance().sendRequest(header.cmd, payload, quint16(_active_channel));
}

void SHXDataScan::requestSetGeneratorMode(const ZData::TCommandHeader& header)
{
    _request_elem = CommandQueue::instance().currentProcess();
    const quint64 hz = wholeHz(_cw_mode_value_hz);
    const QByteArray payload = DS::HXScanWire::encodeScanRequest(bandwidthIdx(), {hz});
    qInfo().noquote().nospace() << tag() << " "
                                << ">> requesting set generator mode for value: " << hz;
    MDevice::instance().sendRequest(header.cmd, payload, 0);
}

void SHXDataScan::slotProcessDeviceReply(ZData::DM::CommandQueueElem* current_process,
                                         ZData::TDeviceReply device_reply)
{
    handleDeviceReply(QPointer<CommandQueueElem>(current_process), device_reply);
}

void SHXDataScan::handleDeviceReply(const QPointer<ZData::DM::CommandQueueElem>& current_process,
                                    const ZData::TDeviceReply& device_reply)
{
    const quint16 cmd = device_reply.header.cmd;
    if (cmd != quint16(EDeviceCommands::DA_GET_SCAN_DATA))
        return;
    if (_cw_request_active) {
        _is_expecting = false;
        _was_sent = false;
        _was_replied = true;
        if (_cw_enable_pending) {
            _cw_enable_pending = false;
            emit signalCWModeEnabledSent();
        }
    } else {
        slotProcessDataScan(device_reply);
    }
    finishOwnElement(current_process);
}

void SHXDataScan::finishOwnElement(const QPointer<ZData::DM::CommandQueueElem>& element)
{
    if (!CommandQueueElem::isOwnOrResend(element.data(), _request_elem.data()))
        return;
    if (element == _request_elem)
        _request_elem.clear();
    // Posted, so that the next command starts only after this reply has been handled. By then the queue may
    // have been cleared or moved on without this element.
    QTimer::singleShot(0, this, [element] {
        CommandQueue& queue = CommandQueue::instance();
        if (element && queue.currentProcess() == element.data())
            emit element->signalFinishedWork(true);
    });
}

void SHXDataScan::slotProcessDataScan(ZData::TDeviceReply device_reply)
{
    logTrace(">> [TRACE] slotProcessDataScan called at ");
    _was_sent = false;
    _was_replied = true;
    logFlags(">> slotProcessDataScan:", false);

    if (!_is_expecting) {
        dropReply();
        return;
    }
    parseReply(device_reply);
}

void SHXDataScan::dropReply()
{
    if (!isPaused())
        enqueueRequestScan();
    qWarning().noquote().nospace() << tag() << " "
                                   << ">> dropping scan request";
    qInfo().noquote().nospace() << tag() << " "
                                << ">> enqueued redundant request scan; reverting to last point index";
    if (_scan_range)
        _scan_range->revertToLastPointIndex();
}

void SHXDataScan::parseReply(const ZData::TDeviceReply& device_reply)
{
    if (!_scan_range) {
        Z_ASSERT((_scan_range) != nullptr);
        return;
    }
    const TRequestedSlice& requested = _requested;
    DS::HXScanWire::TScanReply reply;
    const auto outcome =
        DS::HXScanWire::decodeScanReply(device_reply.data, requested.channel, requested.frequencies, reply);
    if (outcome != DS::HXScanWire::EReplyDecode::Ok) {
        qWarning().noquote().nospace()
            << tag() << " "
            << ">> refused scan reply: " << DS::HXScanWire::describe(outcome) << " ("
            << device_reply.data.size() << " bytes, channel " << quint16(requested.channel) << ")";
        dropReply();
        return;
    }
    const int slice_length = reply.slice_length;
    const QVector<quint64>& last_slice = requested.frequencies;
    Z_ASSERT(last_slice.length() == slice_length);

    const quint32 start_idx = requested.start_idx;
    const auto length = quint32(reply.points);
    if (requested.channel == EHXScanChannels::BOTH) {
        _accumulators[0]->addSlice(reply.s11, start_idx, length);
        _accumulators[1]->addSlice(reply.s21, start_idx, length);
    } else {
        const bool s11 = requested.channel == EHXScanChannels::S11;
        _accumulators[s11 ? 0 : 1]->addSlice(s11 ? reply.s11 : reply.s21, start_idx, length);
    }
    emit signalParsedScanChannelData(requested.channel, start_idx, ushort(length));
    processScanData(true);
    reportProgress();
    checkTerminationConditions();
    logTrace(">> [TRACE] slotProcessDataScan finished at ");
}

void SHXDataScan::reportProgress()
{
    ++_processed_slices;
    const quint16 slices = _scan_range ? _scan_range->getSlicesCount() : 0;
    const float percent = float(_processed_slices) / float(std::max<quint16>(slices, 1)) * 100.0f;
    emit signalReportScanProgress(ushort(percent));
    if (_processed_slices >= slices)
        _processed_slices = 0;
}

void SHXDataScan::checkTerminationConditions()
{
    logTrace(">> [TRACE] checkTerminationConditions called at ");
    if (!continueScanLoop(_scan_range && _scan_range->isReachedEnd()))
        return;
    enqueueRequestScan();
    logTrace(">> [TRACE] checkTerminationConditions finished at ");
}

void SHXDataScan::processScanData(bool set_has_data)
{
    if (_processors.size() < 2 || _accumulators.size() < 2)
        return;
    switch (_active_channel) {
    case EHXScanChannels::BOTH:
        _processors[0]->process(_accumulators[0]->getResultData());
        _processors[1]->process(_accumulators[1]->getResultData());
        break;
    case EHXScanChannels::S11:
        _processors[0]->process(_accumulators[0]->getResultData());
        break;
    case EHXScanChannels::S21:
        _processors[1]->process(_accumulators[1]->getResultData());
        break;
    default:
        Z_ASSERT(false);
        break;
    }
    if (set_has_data && _scan_range)
        _scan_range->setHasScanData(true);
    emit signalProcessedScanChannelData(_active_channel);
}

void SHXDataScan::slotGotDeviceParams(ZData::EDeviceOptions option)
{
    if (option == EDeviceOptions::SCAN_RANGE) {
        slotProcessScanRange();
        return;
    }
    qDebug().noquote().nospace() << tag() << " "
                                 << ">> ignored option: " << EnumPrinter::toString(option);
}

void SHXDataScan::slotProcessScanRange()
{
    Z_ASSERT((_hx_dp) != nullptr);
    if (!_hx_dp || !_scan_range)
        return;
    const std::optional<quint64>& min_hz = _hx_dp->getScanRangeMin();
    const std::optional<quint64>& max_hz = _hx_dp->getScanRangeMax();
    if (!min_hz || !max_hz)
        return;
    const ZCore::TFrequency min{double(*min_hz)};
    const ZCore::TFrequency max{double(*max_hz)};
    _cw_mode_value_hz = clampedCW(_cw_mode_value_hz, min_hz, max_hz);
    _scan_range->setRangeLimits(min, max);
    _scan_range->reapplyRange(true);
    emit signalProcessedScanRange();
}

void SHXDataScan::slotFinishedCalibration()
{
    logTrace(">> [TRACE] slotFinishedCalibration called at ");
    logStep("ZData::HX::SHXDataScan::slotFinishedCalibration");
    _processed_slices = 0;
    const qint32 state = _hx_calib ? qint32(_hx_calib->getCalibrationState()) : -1;
    const bool calib_ok = _hx_calib && _hx_calib->getCalibrationState() == ECalibrationState::Success;
    qDebug().noquote().nospace() << tag() << " "
                                 << ">> slotFinishedCalibration: calib_state=" << state
                                 << " calib_ok=" << flag(calib_ok);
    if (calib_ok) {
        setPipelinesBypassed(false);
        setPostProcessFlag(EHXScanPP::CALIBRATION, true);
        clearProcessorOutputs();
        for (const auto& accumulator : _accumulators) {
            accumulator->setBypassed(false);
            accumulator->clear();
        }
        qDebug().noquote().nospace() << tag() << " "
                                     << ">> calling setIsPaused(false, true)";
        setScanPause(false, true);
        qDebug().noquote().nospace() << tag() << " "
                                     << ">> calling enqueueRequestScan()";
        enqueueRequestScan();
    } else {
        qWarning().noquote().nospace() << tag() << " "
                                       << ">> calibration not finished successfully, keeping scanner paused";
    }
    _calibration_scan_active = false;
    logTrace(">> [TRACE] slotFinishedCalibration finished at ");
}

void SHXDataScan::slotStartedCalibration()
{
    _processed_slices = 0;
    setPipelinesBypassed(true);
    setPostProcessFlag(EHXScanPP::CALIBRATION, false);
    for (const auto& accumulator : _accumulators)
        accumulator->setBypassed(true);
}

void SHXDataScan::slotPostDeviceStartup()
{
    logFlags(">> slotPostDeviceStartup: flags", true);
    updateScanReplyCapacity(MDevice::instance().deviceInfo().type_code);
    if (_scan_range)
        _scan_range->setSlicePointsForChannel(_active_channel);
    _processed_slices = 0;
    _request_queued = false;
    if (isPaused())
        return;
    qDebug().noquote().nospace() << tag() << " "
                                 << QString::fromUtf8(">> slotPostDeviceStartup: resuming scan \u2014 "
                                                      "clearing request flags");
    _is_expecting = false;
    _was_sent = false;
    _was_replied = false;
    enqueueRequestScan();
}

void SHXDataScan::slotSerialPortClosed()
{
    dropPendingSteps();
    setScanPause(true, true);
    qDebug().noquote().nospace() << tag() << " "
                                 << ">> slotSerialPortClosed: resetting flags";
    _is_expecting = false;
    _was_sent = false;
    _was_replied = false;
    _cw_enable_pending = false;
    // The queue was emptied with the link.
    _request_queued = false;
    if (_scan_range)
        _scan_range->reset(true);
    _use_cw_mode = false;
    emit signalChangedUseCWMode(false);
    _cw_request_active = false;
    _calibration_scan_active = false;
    logFlags(">> slotSerialPortClosed: flags cleared", true);
}

void SHXDataScan::setActiveScanChannel(ZData::HX::EHXScanChannels channel)
{
    if (quint16(channel) >= 3)
        channel = EHXScanChannels::S21;
    qWarning().noquote().nospace() << tag() << " "
                                   << ">> trying to set active channel: " << EnumPrinter::toString(channel);
    if (channel == _active_channel)
        return;
    _active_channel = channel;
    qInfo().noquote().nospace() << tag() << " "
                                << ">> set active channel: " << EnumPrinter::toString(channel);
    // A request already out was asked for the old channel and the pass that restarts here: its reply is
    // dropped and the first slice asked for again.
    if (_was_sent && !_was_replied)
        _is_expecting = false;
    if (_scan_range) {
        _scan_range->setSlicePointsForChannel(channel);
        _scan_range->reset(true);
    }
    emit signalChangedActiveScanChannel(channel);
}

void SHXDataScan::setIsCalibrationScanActive(bool is_active)
{
    _calibration_scan_active = is_active;
    qDebug().noquote().nospace() << tag() << " "
                                 << ">> setIsCalibrationScanActive(" << flag(is_active) << ")";
}

void SHXDataScan::slotStart()
{
    logStep("ZData::HX::SHXDataScan::slotStart");
    logFlags(">> slotStart: flags", true);
    enqueueRequestScan();
}

void SHXDataScan::slotStop()
{
    _is_expecting = false;
}

void SHXDataScan::slotSystemStop()
{
    logStep("ZData::HX::SHXDataScan::slotSystemStop", QtWarningMsg);
    setScanPause(true, true);
}

void SHXDataScan::slotResetScan()
{
    logStep("ZData::HX::SHXDataScan::slotResetScan");
    _is_expecting = false;
    _was_sent = false;
    _was_replied = false;
    if (_scan_range)
        _scan_range->reset(true);
}

void SHXDataScan::slotRewind()
{
    logStep("ZData::HX::SHXDataScan::slotRewind", QtWarningMsg);
    setScanPause(true, true);
    slotResetScan();
}

void SHXDataScan::rewindAfterIteration()
{
    if (isPaused()) {
        slotRewind();
        emit signalFinishedIteration();
        return;
    }
    connectOnce(&SHXDataScan::signalPreparingNextIteration, [this] { slotRewind(); });
}

void SHXDataScan::connectOnce(void (SHXDataScan::*signal)(), std::function<void()> handler)
{
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(this, signal, this, [this, connection, handler] {
        const std::function<void()> run = handler;
        QObject::disconnect(*connection);
        _pending_steps.erase(std::remove(_pending_steps.begin(), _pending_steps.end(), connection),
                             _pending_steps.end());
        run();
    });
    _pending_steps.push_back(connection);
}

void SHXDataScan::dropPendingSteps()
{
    for (const auto& connection : _pending_steps)
        QObject::disconnect(*connection);
    _pending_steps.clear();
}

void SHXDataScan::slotClearBuffersData()
{
    logStep("ZData::HX::SHXDataScan::slotClearBuffersData");
    _processed_slices = 0;
    for (const auto& accumulator : _accumulators)
        accumulator->clear();
    clearProcessorOutputs();
    emit signalClearedBuffersData();
}

void SHXDataScan::setUseCWMode(bool enabled)
{
    _cw_request_active = false;
    if (enabled == _use_cw_mode)
        return;
    _use_cw_mode = enabled;
    qInfo().noquote().nospace() << tag() << " "
                                << ">> changed cw mode to: " << flag(enabled);
    emit signalChangedUseCWMode(enabled);

    if (!enabled) {
        qWarning().noquote().nospace() << tag() << " "
                                       << ">> firing up scanner..";
        setScanPause(false, true);
        emit signalCWModeEnabledSent();
        return;
    }
    qWarning().noquote().nospace() << tag() << " "
                                   << ">> shutting down scanner..";
    connectOnce(&SHXDataScan::signalFinishedIteration, [this] {
        _cw_request_active = true;
        _cw_enable_pending = true;
        enqueueRequestCW();
    });
    if (isPaused()) {
        slotSystemStop();
        emit signalFinishedIteration();
        return;
    }
    connectOnce(&SHXDataScan::signalPreparingNextIteration, [this] { slotSystemStop(); });
}

void SHXDataScan::setCWModeValue(const ZCore::TFrequency& frequency)
{
    if (!std::isfinite(frequency.hz()) || frequency.hz() <= 0.0) {
        qWarning().noquote().nospace() << tag() << " "
                                       << ">> refused cw value: " << frequency.hz();
        return;
    }
    _cw_mode_value_hz =
        _hx_dp ? clampedCW(frequency, _hx_dp->getScanRangeMin(), _hx_dp->getScanRangeMax()) : frequency;
    qDebug().noquote().nospace() << tag() << " "
                                 << ">> changed cw value to: " << wholeHz(_cw_mode_value_hz);
    if (_use_cw_mode)
        enqueueRequestCW();
}

void SHXDataScan::setPostProcessFlag(ZData::HX::EHXScanPP bit, bool enabled)
{
    if (enabled)
        _post_process = quint16(_post_process | quint16(bit));
    else
        _post_process = quint16(_post_process & ~quint16(bit));
    for (const auto& processor : _processors)
        processor->rebuild(_post_process);
    emit signalChangedPostProcess(bit, enabled);
}

void SHXDataScan::setPipelinesBypassed(bool bypassed)
{
    for (const auto& processor : _processors)
        if (processor->getPipeline())
            processor->getPipeline()->setSkipSteps(bypassed);
}

void SHXDataScan::clearProcessorOutputs()
{
    for (const auto& processor : _processors)
        processor->getOutput().clear();
}

void SHXDataScan::setElDelayEnabled(bool enabled)
{
    setPostProcessFlag(EHXScanPP::EL_DELAY, enabled);
    processScanData(true);
}

void SHXDataScan::setRefResistEnabled(bool enabled)
{
    setPostProcessFlag(EHXScanPP::REF_RESIST, enabled);
    processScanData(true);
}

void SHXDataScan::setTimeAvgEnabled(bool enabled)
{
    for (const auto& accumulator : _accumulators)
        accumulator->setEnabled(enabled);
    processScanData(false);
}

void SHXDataScan::setTimeAvgWindowSize(quint16 size)
{
    for (const auto& accumulator : _accumulators)
        accumulator->setWindowSize(size);
    processScanData(false);
}

void SHXDataScan::setElDelayValue(qint32 value_ps)
{
    _el_delay_value = std::clamp(value_ps, -EL_DELAY_LIMIT_PS, EL_DELAY_LIMIT_PS);
    processScanData(true);
    emit signalChangedElDelayValue();
}

void SHXDataScan::setRefResistValue(quint16 value_ohm)
{
    _ref_resist_value = std::clamp(value_ohm, REF_RESIST_MIN, REF_RESIST_MAX);
    processScanData(true);
    emit signalChangedRefResistValue();
}

bool SHXDataScan::isElDelayEnabled() const
{
    return hasScanPP(_post_process, EHXScanPP::EL_DELAY);
}

bool SHXDataScan::isRefResistEnabled() const
{
    return hasScanPP(_post_process, EHXScanPP::REF_RESIST);
}

bool SHXDataScan::isTimeAvgEnabled() const
{
    return !_accumulators.empty() && _accumulators[0]->isEnabled();
}

quint16 SHXDataScan::getTimeAvgWindowSize() const
{
    return _accumulators.empty() ? DEFAULT_AVG_WINDOW : _accumulators[0]->getWindowSize();
}

float SHXDataScan::getRefResistance() const
{
    return isRefResistEnabled() ? float(_ref_resist_value) : float(REF_RESIST_DEFAULT);
}

bool SHXDataScan::hasScanData() const
{
    return _scan_range && _scan_range->hasScanData();
}

int SHXDataScan::channelIndex(EHXScanChannels channel) const
{
    return quint16(channel) >= quint16(EHXScanChannels::S21) ? 1 : 0;
}

const QVector<ZData::TScanPoint>* SHXDataScan::processedData(EHXScanChannels channel) const
{
    const size_t index = size_t(channelIndex(channel));
    return index < _processors.size() ? &_processors[index]->getOutput() : nullptr;
}

const QVector<ZData::TScanPoint>* SHXDataScan::rawData(EHXScanChannels channel) const
{
    const size_t index = size_t(channelIndex(channel));
    return index < _accumulators.size() ? &_accumulators[index]->getRawData() : nullptr;
}

int SHXDataScan::getProcessedDataSize(EHXScanChannels channel) const
{
    const QVector<ZData::TScanPoint>* data = processedData(channel);
    return data ? data->size() : 0;
}

bool SHXDataScan::isValidPointIndex(EHXScanChannels channel, uint index) const
{
    const int size = getProcessedDataSize(channel);
    return size > 0 && index < uint(size);
}

ZData::TScanPoint SHXDataScan::getScanPoint(EHXScanChannels channel, int index) const
{
    const QVector<ZData::TScanPoint>* data = processedData(channel);
    if (!data || data->isEmpty())
        return ZData::TScanPoint();
    return data->at(std::clamp(index, 0, data->size() - 1));
}

void SHXDataScan::copyPoints(const QVector<ZData::TScanPoint>* source, uint start_idx, uint count,
                             QVector<ZData::TScanPoint>& out)
{
    out.clear();
    if (!source || count == 0 || start_idx >= uint(source->size()))
        return;
    const uint available = uint(source->size()) - start_idx;
    out = source->mid(int(start_idx), int(std::min(count, available)));
}

void SHXDataScan::getScanData(EHXScanChannels channel, uint start_idx, uint count,
                              QVector<ZData::TScanPoint>& out) const
{
    copyPoints(processedData(channel), start_idx, count, out);
}

void SHXDataScan::getRawScanData(EHXScanChannels channel, uint start_idx, uint count,
                                 QVector<ZData::TScanPoint>& out) const
{
    copyPoints(rawData(channel), start_idx, count, out);
}

void SHXDataScan::generateDefaultSettings()
{
    if (MDevice::instance().deviceInfo().state != EDeviceStates::MAINAPP)
        return;
    logStep("ZData::HX::SHXDataScan::generateDefaultSettings", QtInfoMsg);
    ZCore::ZSettings* settings = ZCore::MSettings::instance().settings();
    if (!settings) {
        qCritical().noquote().nospace() << tag() << " >> " << qtTrId("wb_err_cant_write_default_settings");
        return;
    }
    settings->beginGroup(scanGroup());
    settings->setValue(START_KEY, DEFAULT_START_HZ);
    settings->setValue(STOP_KEY, DEFAULT_STOP_HZ);
    settings->setValue(POINTS_KEY, DEFAULT_POINTS);
    settings->setValue(EL_DELAY_VALUE_KEY, qint32(0));
    settings->setValue(EL_DELAY_ENABLED_KEY, false);
    settings->setValue(CW_VALUE_KEY, DEFAULT_CW_HZ);
    settings->setNote(AVG_WINDOW_KEY, AVG_WINDOW_NOTE);
    settings->setValue(AVG_WINDOW_KEY, DEFAULT_AVG_WINDOW);
    settings->setValue(AVG_ENABLED_KEY, false);
    settings->setValue(REF_RESIST_VALUE_KEY, REF_RESIST_DEFAULT);
    settings->setValue(REF_RESIST_ENABLED_KEY, false);
    settings->endGroup();
}

void SHXDataScan::saveSettings()
{
    logStep("ZData::HX::SHXDataScan::saveSettings", QtInfoMsg);
    ZCore::ZSettings* settings = ZCore::MSettings::instance().settings();
    if (!settings) {
        qCritical().noquote().nospace() << tag() << " >> " << qtTrId("wb_err_cant_write_settings");
        return;
    }
    settings->beginGroup(scanGroup());
    // Whole hertz: the restore reads the frequencies as unsigned integers.
    settings->setValue(START_KEY, _scan_range ? wholeHz(_scan_range->getStartFreq()) : DEFAULT_START_HZ);
    settings->setValue(STOP_KEY, _scan_range ? wholeHz(_scan_range->getStopFreq()) : DEFAULT_STOP_HZ);
    settings->setValue(POINTS_KEY, _scan_range ? _scan_range->getPoints() : DEFAULT_POINTS);
    settings->setValue(EL_DELAY_VALUE_KEY, _el_delay_value);
    settings->setValue(EL_DELAY_ENABLED_KEY, isElDelayEnabled());
    settings->setValue(CW_VALUE_KEY, wholeHz(_cw_mode_value_hz));
    settings->setNote(AVG_WINDOW_KEY, AVG_WINDOW_NOTE);
    settings->setValue(AVG_WINDOW_KEY, getTimeAvgWindowSize());
    settings->setValue(AVG_ENABLED_KEY, isTimeAvgEnabled());
    settings->setValue(REF_RESIST_VALUE_KEY, _ref_resist_value);
    settings->setValue(REF_RESIST_ENABLED_KEY, isRefResistEnabled());
    settings->endGroup();
}

void SHXDataScan::restoreSettings()
{
    logStep("ZData::HX::SHXDataScan::restoreSettings", QtInfoMsg);
    ZCore::ZSettings copy;
    if (!ZCore::MSettings::instance().copySettingsTo(&copy)) {
        qWarning().noquote().nospace() << tag() << " "
                                       << ">> no settings loaded";
        return;
    }
    copy.beginGroup(scanGroup());
    setActiveScanChannel(EHXScanChannels::S11);

    const quint64 start_hz = readValue<quint64>(copy, START_KEY, DEFAULT_START_HZ);
    const quint64 stop_hz = readValue<quint64>(copy, STOP_KEY, DEFAULT_STOP_HZ);
    const quint32 stored_points = readValue<quint32>(copy, POINTS_KEY, DEFAULT_POINTS);
    // The accumulators hold at most POINTS_MAX points of a sweep.
    const quint32 points = std::clamp(stored_points, POINTS_MIN, POINTS_MAX);
    if (points != stored_points)
        qWarning().noquote().nospace()
            << tag() << " "
            << ">> points_amount out of range: " << stored_points << ", using " << points;
    if (_scan_range) {
        _scan_range->setStart(ZCore::TFrequency(double(start_hz)), false);
        _scan_range->setStop(ZCore::TFrequency(double(stop_hz)), false);
        _scan_range->setPoints(points, true);
    }

    _el_delay_value =
        std::clamp(readValue<qint32>(copy, EL_DELAY_VALUE_KEY, 0), -EL_DELAY_LIMIT_PS, EL_DELAY_LIMIT_PS);
    setPostProcessFlag(EHXScanPP::EL_DELAY, readValue<bool>(copy, EL_DELAY_ENABLED_KEY, false));

    _cw_mode_value_hz = ZCore::TFrequency(double(readValue<quint64>(copy, CW_VALUE_KEY, DEFAULT_CW_HZ)));
    qDebug().noquote().nospace() << tag() << " "
                                 << ">> changed cw value to: " << wholeHz(_cw_mode_value_hz);
    if (_use_cw_mode)
        enqueueRequestCW();

    const quint16 window = readValue<quint16>(copy, AVG_WINDOW_KEY, DEFAULT_AVG_WINDOW);
    const bool averaging = readValue<bool>(copy, AVG_ENABLED_KEY, false);
    {
        const QSignalBlocker blocker(this);
        for (const auto& accumulator : _accumulators)
            accumulator->setWindowSize(window);
        processScanData(false);
        for (const auto& accumulator : _accumulators)
            accumulator->setEnabled(averaging);
        processScanData(false);
    }

    _ref_resist_value = std::clamp(readValue<quint16>(copy, REF_RESIST_VALUE_KEY, REF_RESIST_DEFAULT),
                                   REF_RESIST_MIN, REF_RESIST_MAX);
    setPostProcessFlag(EHXScanPP::REF_RESIST, readValue<bool>(copy, REF_RESIST_ENABLED_KEY, false));
    copy.endGroup();
}

void SHXDataScan::logFlags(const char* prefix, bool with_paused) const
{
    QDebug line = qDebug().noquote().nospace();
    line << tag() << " " << prefix;
    if (with_paused)
        line << " is_paused=" << flag(isPaused()) << " is_expecting=" << flag(_is_expecting)
             << " was_sent=" << flag(_was_sent) << " was_replied=" << flag(_was_replied);
    else
        line << " was_sent=" << flag(_was_sent) << " was_replied=" << flag(_was_replied)
             << " is_expecting=" << flag(_is_expecting);
}

void SHXDataScan::logTrace(const char* text) const
{
    qDebug().noquote().nospace() << tag() << " " << text << QDateTime::currentMSecsSinceEpoch();
}

} // namespace ZData::HX
