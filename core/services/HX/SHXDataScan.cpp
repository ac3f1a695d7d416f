/*
 * Runs the two-port sweep scan: it asks the instrument for one slice at a time, decodes each reply
 * into S11 and S21 points, adds them to per-channel accumulators and passes the accumulated data
 * through per-channel processors. loadResources builds the range, the channel counter and one
 * processor/accumulator pair per channel (index 0 for S11, 1 for S21). loadConnections wires these
 * to calibration, device and range signals, and unloadResources tears everything down again; the
 * constructor also calls it, so a new instance starts paused and with no channel. Calibration
 * start bypasses correction, and successful calibration restores it and resumes scanning.
 * Continuous-wave mode uses the same scan-data command, but while _cw_request_active is set its
 * replies only clear request flags.
 */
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
#include "core/services/HX/SHXDeviceParams.h"
#include "core/services/HX/cal/SHXCalibration.h"
#include "core/services/HX/ds/HXScanReplyCapacity.h"
#include "core/services/HX/ds/HXScanWire.h"

#include <QDebug>
#include <algorithm>

namespace ZData::HX {

namespace {

using CAL::ECalibrationState;
using DM::CommandQueue;
using DM::CommandQueueElem;

} // namespace

// Registering these types lets them travel through queued signal connections.
SHXDataScan::SHXDataScan() : ASweepDataScan("ZData::HX::SHXDataScan")
{
    qRegisterMetaType<ZData::HX::EHXScanChannels>("ZData::HX::EHXScanChannels");
    qRegisterMetaType<ZData::HX::EHXScanPP>("ZData::HX::EHXScanPP");
    qRegisterMetaType<ZData::TDeviceReply>("ZData::TDeviceReply");
    qRegisterMetaType<ZData::DM::CommandQueueElem*>("ZData::DM::CommandQueueElem*");
    // Qualified call: it puts a fresh instance into the same paused, channel-less state that a
    // later unload leaves.
    SHXDataScan::unloadResources();
}

SHXDataScan::~SHXDataScan()
{
    // Processors and accumulators were built with a pointer back to this service, so they are
    // released here, before the base-class parts are destroyed.
    _processors.clear();
    _accumulators.clear();
}

QString SHXDataScan::tag() const
{
    return QStringLiteral("SHXDataScan");
}

void SHXDataScan::initDependencies()
{
    // A missing preset, or a calibration or parameter object of another type, leaves the pointer
    // null. The asserts flag this, and later code tests _hx_calib before using it.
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
    // Clearing first keeps repeated loads at exactly two pairs. The S11-then-S21 order is the
    // index rule that parseReply, processScanData and channelIndex rely on.
    _processors.clear();
    _accumulators.clear();
    for (quint16 channel : {quint16(EHXScanChannels::S11), quint16(EHXScanChannels::S21)}) {
        _processors.push_back(std::make_unique<DS::HXDataScanProcessor>(channel, services));
        // Each new processor starts with the post-process flags already set, not with defaults.
        _processors.back()->rebuild(getPostProcessFlags());
        _accumulators.push_back(std::make_unique<DS::HXDataScanAccumulator>(this));
    }
}

bool SHXDataScan::loadConnections()
{
    // The range and counter signals below need loadResources to have run first.
    Z_ASSERT((_scan_range) != nullptr);
    connectSweepSignals();
    MDevice& device = MDevice::instance();
    // Calibration signals are wired only when initDependencies found a calibration object.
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
    // A changed range clears the buffers, so points of the old range are not mixed with the new
    // one.
    if (_scan_range)
        _connections << connect(_scan_range.get(), &DS::HXRangeSliced::signalUpdated, this,
                                &SHXDataScan::slotClearBuffersData);
    if (_channel_counter)
        _connections << connect(_channel_counter.get(), &DS::HXScanChannelCounter::signalChangedTargetChannel,
                                this, &SHXDataScan::setActiveScanChannel);
    return true;
}

void SHXDataScan::unloadResources()
{
    // The pending steps are dropped and the scan paused before the range is destroyed.
    // slotClearBuffersData then still finds the accumulators to clear and announces the cleared
    // buffers.
    dropPendingSteps();
    setScanPause(true, false);
    _active_channel = EHXScanChannels(NO_CHANNEL);
    _scan_range.reset();
    slotClearBuffersData();
    _channel_counter.reset();
    _processors.clear();
    _accumulators.clear();
    clearRequestFlags();
    _cw_request_active = false;
    _cw_enable_pending = false;
    _requested = TRequestedSlice();
    _requested_channel = EHXScanChannels(NO_CHANNEL);
    _request_elem.clear();
}

void SHXDataScan::enqueueRequestCW()
{
    // Same command as a sweep slice, but sent through requestSetGeneratorMode, which asks for a
    // single frequency.
    enqueueRequest(quint16(EDeviceCommands::DA_GET_SCAN_DATA),
                   [this](const ZData::TCommandHeader& header) { requestSetGeneratorMode(header); });
}

bool SHXDataScan::isMeasuringCalibration() const
{
    return _hx_calib && _hx_calib->isMeasuringStandard();
}

bool SHXDataScan::mayEnqueueScan()
{
    // Scanning is refused only when the calibration state is Failed and no calibration scan is
    // running. The warning is logged once, until a permitted call re-arms it.
    if (!_hx_calib)
        return true;
    const ECalibrationState state = _hx_calib->getCalibrationState();
    if (_calibration_scan_active || state != ECalibrationState::Failed) {
        _enqueue_warned = false;
        return true;
    }
    if (!_enqueue_warned) {
        qWarning().noquote().nospace() << tag() << " "
                                       << ">> calibration state prevents enqueuing scan: " << qint32(state);
        _enqueue_warned = true;
    }
    return false;
}

void SHXDataScan::sendScanRequest(const ZData::TCommandHeader& header)
{
    // The channel is recorded so the reply is decoded with the layout it was asked with, even if
    // the active channel changes while the request is out.
    _requested_channel = _active_channel;
    const QByteArray payload = DS::HXScanWire::encodeScanRequest(bandwidthIdx(), _requested.frequencies);
    qDebug().noquote().nospace() << tag() << " "
                                 << ">> requestDataScan: was_sent=" << flag(_was_sent)
                                 << " was_replied=" << flag(_was_replied)
                                 << " is_expecting=" << flag(_is_expecting)
                                 << " target_ch=" << EnumPrinter::toString(_active_channel);
    MDevice::instance().sendRequest(header.cmd, payload, quint16(_active_channel));
}

quint8 SHXDataScan::bandwidthIdx() const
{
    return _hx_calib ? _hx_calib->getBandwidthIdx() : 0;
}

void SHXDataScan::requestSetGeneratorMode(const ZData::TCommandHeader& header)
{
    // Keeps the queue element of this request.
    _request_elem = CommandQueue::instance().currentProcess();
    // The CW frequency is rounded to whole hertz and sent as a one-point scan request, with
    // channel 0.
    const quint64 hz = wholeHz(_cw_mode_value_hz);
    const QByteArray payload = DS::HXScanWire::encodeScanRequest(bandwidthIdx(), {hz});
    qInfo().noquote().nospace() << tag() << " "
                                << ">> requesting set generator mode for value: " << hz;
    MDevice::instance().sendRequest(header.cmd, payload, 0);
}

void SHXDataScan::handleDeviceReply(const QPointer<ZData::DM::CommandQueueElem>& current_process,
                                    const ZData::TDeviceReply& device_reply)
{
    const quint16 cmd = device_reply.header.cmd;
    if (cmd != quint16(EDeviceCommands::DA_GET_SCAN_DATA))
        return;
    // A CW reply carries no sweep data. It only clears the request flags, and the first reply
    // after enabling announces that CW mode was sent. In both branches the queue element is
    // finished afterwards.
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

void SHXDataScan::parseReply(const ZData::TDeviceReply& device_reply)
{
    if (!_scan_range) {
        Z_ASSERT((_scan_range) != nullptr);
        return;
    }
    const TRequestedSlice& requested = _requested;
    const EHXScanChannels channel = _requested_channel;
    DS::HXScanWire::TScanReply reply;
    // Decoded against the channel and frequencies stored when the request was sent. A failed
    // decode is logged with its size and channel, then dropped without touching the accumulators.
    const auto outcome =
        DS::HXScanWire::decodeScanReply(device_reply.data, channel, requested.frequencies, reply);
    if (outcome != DS::HXScanWire::EReplyDecode::Ok) {
        qWarning().noquote().nospace()
            << tag() << " "
            << ">> refused scan reply: " << DS::HXScanWire::describe(outcome) << " ("
            << device_reply.data.size() << " bytes, channel " << quint16(channel) << ")";
        dropReply();
        return;
    }
    const int slice_length = reply.slice_length;
    const QVector<quint64>& last_slice = requested.frequencies;
    // The decoder's slice length must match the number of frequencies asked for.
    Z_ASSERT(last_slice.length() == slice_length);

    const quint32 start_idx = requested.start_idx;
    const auto length = quint32(reply.points);
    // BOTH fills both accumulators. Otherwise S11 goes to index 0 and any other channel to index
    // 1, each with the slice's start index within the sweep and its point count.
    if (channel == EHXScanChannels::BOTH) {
        _accumulators[0]->addSlice(reply.s11, start_idx, length);
        _accumulators[1]->addSlice(reply.s21, start_idx, length);
    } else {
        const bool s11 = channel == EHXScanChannels::S11;
        _accumulators[s11 ? 0 : 1]->addSlice(s11 ? reply.s11 : reply.s21, start_idx, length);
    }
    emit signalParsedScanChannelData(channel, start_idx, ushort(length));
    // The parsed signal goes out before finishSlice, which decides on the next request.
    finishSlice();
}

void SHXDataScan::processScanData(bool set_has_data)
{
    // While unloaded the vectors are empty and nothing is processed.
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
    // No other channel value is expected here, NO_CHANNEL included.
    default:
        Z_ASSERT(false);
        break;
    }
    // The range is marked as holding data only when the caller asks for it and a range exists.
    if (set_has_data && _scan_range)
        _scan_range->setHasScanData(true);
    emit signalProcessedScanChannelData(_active_channel);
}

void SHXDataScan::slotFinishedCalibration()
{
    logTrace(">> [TRACE] slotFinishedCalibration called at ");
    logStep("ZData::HX::SHXDataScan::slotFinishedCalibration");
    _processed_slices = 0;
    const qint32 state = _hx_calib ? qint32(_hx_calib->getCalibrationState()) : -1;
    // Only Success re-enables correction. Any other state, or no calibration object, leaves the
    // scanner paused.
    const bool calib_ok = _hx_calib && _hx_calib->getCalibrationState() == ECalibrationState::Success;
    qDebug().noquote().nospace() << tag() << " "
                                 << ">> slotFinishedCalibration: calib_state=" << state
                                 << " calib_ok=" << flag(calib_ok);
    if (calib_ok) {
        // Correction steps and the CALIBRATION post-process bit come back, and outputs and
        // accumulators are emptied so uncorrected points from the calibration are not mixed into
        // the new sweep.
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
    // Cleared in both branches. From here on a Failed state blocks mayEnqueueScan.
    _calibration_scan_active = false;
    logTrace(">> [TRACE] slotFinishedCalibration finished at ");
}

void SHXDataScan::slotStartedCalibration()
{
    _processed_slices = 0;
    // While a standard is measured, pipeline steps, the calibration correction and accumulator
    // averaging are all bypassed.
    setPipelinesBypassed(true);
    setPostProcessFlag(EHXScanPP::CALIBRATION, false);
    for (const auto& accumulator : _accumulators)
        accumulator->setBypassed(true);
}

void SHXDataScan::slotPostDeviceStartup()
{
    logFlags(">> slotPostDeviceStartup: flags", true);
    // Reply capacity and slice size are recomputed for the connected device type and the active
    // channel before any request goes out.
    updateScanReplyCapacity(MDevice::instance().deviceInfo().type_code);
    if (_scan_range)
        _scan_range->setSlicePointsForChannel(_active_channel);
    _processed_slices = 0;
    _request_queued = false;
    // A paused scan stays idle. Otherwise flags left over from before the restart are cleared so
    // the first request is not taken as still in flight.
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
    // CW and calibration-scan flags are cleared here; the base class resets the common request
    // state.
    _cw_enable_pending = false;
    _cw_request_active = false;
    _calibration_scan_active = false;
    resetAfterLinkClosed();
    logFlags(">> slotSerialPortClosed: flags cleared", true);
}

void SHXDataScan::setActiveScanChannel(ZData::HX::EHXScanChannels channel)
{
    // Any value of 3 or more, NO_CHANNEL (0xFFFF) included, falls back to S21.
    if (quint16(channel) >= 3)
        channel = EHXScanChannels::S21;
    qWarning().noquote().nospace() << tag() << " "
                                   << ">> trying to set active channel: " << EnumPrinter::toString(channel);
    // Setting the same channel again does nothing, so the range is not reset.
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
        // The range is resized for the new channel's slice points and reset, so the sweep starts
        // over.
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

void SHXDataScan::slotClearBuffersData()
{
    logStep("ZData::HX::SHXDataScan::slotClearBuffersData");
    // With no accumulators loaded, as during unloadResources, only the slice count is reset and
    // the signal emitted.
    _processed_slices = 0;
    for (const auto& accumulator : _accumulators)
        accumulator->clear();
    clearProcessorOutputs();
    emit signalClearedBuffersData();
}

void SHXDataScan::setUseCWMode(bool enabled)
{
    // Cleared first, so replies that arrive before CW starts are parsed as sweep data.
    _cw_request_active = false;
    // Nothing happens when changeCWMode rejects the change.
    if (!changeCWMode(enabled))
        return;

    // Disabling resumes the sweep at once and confirms straight away, since no request is needed.
    if (!enabled) {
        qWarning().noquote().nospace() << tag() << " "
                                       << ">> firing up scanner..";
        setScanPause(false, true);
        emit signalCWModeEnabledSent();
        return;
    }
    qWarning().noquote().nospace() << tag() << " "
                                   << ">> shutting down scanner..";
    // The handler is registered before the iteration is told to end, so it is in place when that
    // iteration finishes. Only then is CW marked active and its request queued; the confirmation
    // follows on its reply.
    connectOnce(&SHXDataScan::signalFinishedIteration, [this] {
        _cw_request_active = true;
        _cw_enable_pending = true;
        enqueueRequestCW();
    });
    endIterationAfterSlice([this] { slotSystemStop(); });
}

void SHXDataScan::setPostProcessFlag(ZData::HX::EHXScanPP bit, bool enabled)
{
    setPostProcessBit(quint16(bit), enabled);
}

void SHXDataScan::applyPostProcessBit(quint16 bit, bool enabled)
{
    // Every processor is rebuilt from the full flag set, not just the changed bit.
    for (const auto& processor : _processors)
        processor->rebuild(getPostProcessFlags());
    emit signalChangedPostProcess(EHXScanPP(bit), enabled);
}

void SHXDataScan::beginRestore()
{
    // A restore always starts from S11.
    setActiveScanChannel(EHXScanChannels::S11);
}

bool SHXDataScan::mayGenerateDefaults() const
{
    return MDevice::instance().deviceInfo().state == EDeviceStates::MAINAPP;
}

ZData::Abstract::ASVectorDeviceParams* SHXDataScan::deviceParams() const
{
    return _hx_dp;
}

void SHXDataScan::setPipelinesBypassed(bool bypassed)
{
    // Processors without a pipeline are skipped.
    for (const auto& processor : _processors)
        if (processor->getPipeline())
            processor->getPipeline()->setSkipSteps(bypassed);
}

void SHXDataScan::clearProcessorOutputs()
{
    for (const auto& processor : _processors)
        processor->getOutput().clear();
}

int SHXDataScan::channelIndex(EHXScanChannels channel) const
{
    // NO_CHANNEL (0xFFFF) also maps to 1.
    return quint16(channel) >= quint16(EHXScanChannels::S21) ? 1 : 0;
}

const QVector<ZData::TScanPoint>* SHXDataScan::processedData(EHXScanChannels channel) const
{
    const size_t index = size_t(channelIndex(channel));
    // Null when the index is past the vectors, as while unloaded.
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
    // An empty or unloaded channel gives false for every index.
    return size > 0 && index < uint(size);
}

ZData::TScanPoint SHXDataScan::getScanPoint(EHXScanChannels channel, int index) const
{
    const QVector<ZData::TScanPoint>* data = processedData(channel);
    if (!data || data->isEmpty())
        return ZData::TScanPoint();
    // Out-of-range indexes are clamped. With 201 points, 500 gives point 200 and -3 gives point 0.
    // An empty or unloaded channel gives a default point.
    return data->at(std::clamp(index, 0, data->size() - 1));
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

} // namespace ZData::HX
