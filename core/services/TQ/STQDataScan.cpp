/*
 * Runs the scan data of the TQ device class. It asks the device for frequency slices, decodes each
 * reply into points and adds them to an accumulator. It then passes the accumulated data through a
 * post-processing pipeline, and the getters serve that pipeline's output. initDependencies must
 * find the calibration and device-parameter services before loadResources builds the range,
 * processor and accumulator, and loadConnections then wires the device, calibration and range
 * signals. Starting a calibration bypasses the pipeline and the accumulator, finishing it restores
 * both and clears the buffers, and CW mode pauses the sweep while a single-frequency request is
 * queued.
 */
#include "core/services/TQ/STQDataScan.h"

#include "core/common/ZAssert.h"
#include "core/managers/MDevice.h"
#include "core/managers/dm/CommandQueue.h"
#include "core/managers/dm/EDeviceCommands.h"
#include "core/managers/dm/EDeviceStates.h"
#include "core/services/TQ/STQDeviceParams.h"
#include "core/services/TQ/cal/STQCalibration.h"
#include "core/services/abstract/ds/PresetServices.h"
#include "core/services/abstract/ds/ScanWire.h"

#include <QDebug>
#include <QtEndian>
#include <algorithm>

namespace ZData::TQ {

namespace {

using DM::CommandQueue;
using DM::CommandQueueElem;
namespace ScanWire = ZData::DS::ScanWire;

// Bytes of one reply point: the real and imaginary parts of S11.
constexpr int POINT_BYTES = 8;

} // namespace

STQDataScan::STQDataScan() : ASweepDataScan("ZData::TQ::STQDataScan")
{
    // Registered so that these types can travel through queued signal connections.
    qRegisterMetaType<ZData::TQ::ETQScanPP>("ZData::TQ::ETQScanPP");
    qRegisterMetaType<ZData::TDeviceReply>("ZData::TDeviceReply");
    qRegisterMetaType<ZData::DM::CommandQueueElem*>("ZData::DM::CommandQueueElem*");
    // Starts with no range, processor or accumulator; the getters below then return empty results
    // until loadResources runs.
    STQDataScan::unloadResources();
}

STQDataScan::~STQDataScan() = default;

QString STQDataScan::tag() const
{
    return QStringLiteral("STQDataScan");
}

void STQDataScan::initDependencies()
{
    // _tq_calib is checked before each use below, so a null calibration only turns off the
    // calibration steps and the bandwidth index.
    _tq_calib = ZData::DS::PresetServices::calibrationAs<STQCalibration>(EDeviceClasses::VNA_TQ);
    Z_ASSERT((_tq_calib) != nullptr);
    _tq_dp = ZData::DS::PresetServices::deviceParamsAs<STQDeviceParams>(EDeviceClasses::VNA_TQ);
    Z_ASSERT((_tq_dp) != nullptr);
}

void STQDataScan::loadResources()
{
    // The processor is given _tq_calib, so initDependencies must already have run, and it is
    // rebuilt at once with the current post-process flags.
    _scan_range = std::make_unique<DS::TQRangeSliced>();
    _processor = std::make_unique<DS::TQDataScanProcessor>(DS::TTQStepServices{_tq_calib, this});
    _processor->rebuild(getPostProcessFlags());
    // Exactly one accumulator is kept, and accumulator() always returns the first one.
    _accumulators.clear();
    _accumulators.push_back(std::make_unique<DS::TQDataScanAccumulator>(this));
}

bool STQDataScan::loadConnections()
{
    // Needs loadResources to have run first, since the range's update signal is connected here.
    Z_ASSERT((_scan_range) != nullptr);
    connectSweepSignals();
    MDevice& device = MDevice::instance();
    _connections << connect(&device, &MDevice::signalStartupFinished, this,
                            &STQDataScan::slotPostDeviceStartup);
    // Either transport closing, on request or lost, ends the exchange the same way.
    _connections << connect(&device, &MDevice::signalLinkClosed, this, &STQDataScan::slotSerialPortClosed);
    if (_tq_calib) {
        _connections << connect(_tq_calib, &STQCalibration::signalStartedCalibration, this,
                                &STQDataScan::slotStartedCalibration);
        _connections << connect(_tq_calib, &STQCalibration::signalFinishedCalibration, this,
                                &STQDataScan::slotFinishedCalibration);
    }
    // Any update of the range clears the accumulated and processed data.
    if (_scan_range)
        _connections << connect(_scan_range.get(), &DS::TQRangeSliced::signalUpdated, this,
                                &STQDataScan::slotClearBufferData);
    return true;
}

void STQDataScan::unloadResources()
{
    // The pending steps are dropped and the scan paused before anything is released.
    // slotClearBufferData runs after the range is reset but while the processor still exists, so
    // the processed output is cleared too.
    dropPendingSteps();
    setScanPause(true, false);
    _scan_range.reset();
    slotClearBufferData();
    _processor.reset();
    _accumulators.clear();
    clearRequestFlags();
    _requested = TRequestedSlice();
    _request_elem.clear();
}

// ---- requests and replies ----

bool STQDataScan::mayEnqueueScan()
{
    // Scans are queued only while the device is in the MAINAPP state.
    return MDevice::instance().deviceInfo().state == EDeviceStates::MAINAPP;
}

bool STQDataScan::isMeasuringCalibration() const
{
    return _tq_calib && _tq_calib->isMeasuringStandard();
}

void STQDataScan::sendScanRequest(const ZData::TCommandHeader& header)
{
    // Without a calibration service, bandwidth index 0 is sent.
    const quint8 bandwidth_idx = _tq_calib ? _tq_calib->getBandwidthIdx() : 0;
    const QByteArray payload = ScanWire::encodeScanRequest(bandwidth_idx, _requested.frequencies);
    MDevice::instance().sendRequest(header.cmd, payload, 0);
}

void STQDataScan::enqueueRequestCW()
{
    enqueueRequest(quint16(EDeviceCommands::SET_CW_MODE),
                   [this](const ZData::TCommandHeader& header) { requestSetCWMode(header); });
}

void STQDataScan::requestSetCWMode(const ZData::TCommandHeader& header)
{
    // The current queue element is remembered as this service's own request.
    _request_elem = CommandQueue::instance().currentProcess();
    // The CW frequency is sent as whole Hz, an unsigned 64-bit little-endian integer filling the
    // 8-byte payload.
    const quint64 hz = wholeHz(_cw_mode_value_hz);
    QByteArray payload(8, Qt::Uninitialized);
    qToLittleEndian<quint64>(hz, payload.data());
    qInfo().noquote().nospace() << tag() << " "
                                << ">> requesting cw mode for value: " << hz;
    MDevice::instance().sendRequest(header.cmd, payload, 0);
}

void STQDataScan::handleDeviceReply(const QPointer<ZData::DM::CommandQueueElem>& current_process,
                                    const ZData::TDeviceReply& device_reply)
{
    // Only CW and scan-data replies finish this service's element; any other command returns
    // without touching it.
    switch (static_cast<EDeviceCommands>(device_reply.header.cmd)) {
    case EDeviceCommands::SET_CW_MODE:
        break;
    case EDeviceCommands::DA_GET_SCAN_DATA:
        slotProcessDataScan(device_reply);
        break;
    default:
        return;
    }
    finishOwnElement(current_process);
}

void STQDataScan::parseReply(const ZData::TDeviceReply& device_reply)
{
    // Without a range or an accumulator the reply is ignored, and the assert catches only a
    // missing range.
    if (!_scan_range || !accumulator()) {
        Z_ASSERT((_scan_range) != nullptr);
        return;
    }
    // A reply whose count, length or values cannot be trusted is refused and its slice asked for again.
    quint16 slice_length = 0;
    // decodeReply fills _slice and slice_length from the payload, POINT_BYTES per point, checked
    // against the frequencies that were asked for.
    const auto outcome =
        ScanWire::decodeReply(device_reply.data, POINT_BYTES, _requested.frequencies, _slice, slice_length);
    if (outcome != ScanWire::EReplyDecode::Ok) {
        qWarning().noquote().nospace() << tag() << " "
                                       << ">> refused scan reply: " << ScanWire::describe(outcome) << " ("
                                       << device_reply.data.size() << " bytes)";
        dropReply();
        return;
    }
    const QVector<quint64>& last_slice = _requested.frequencies;
    Z_ASSERT(last_slice.length() == slice_length);
    const quint32 start_idx = _requested.start_idx;
    const int decoded = _slice.size();
    // The decoded points go in at the slice's start index. For example, a slice requested from
    // index 200 with 50 decoded points fills 200 .. 249, and the signal reports the same start and
    // count.
    accumulator()->addSlice(_slice, start_idx, quint32(decoded));
    emit signalParsedScanChannelData(start_idx, ushort(decoded));
    finishSlice();
}

void STQDataScan::processScanData(bool set_has_data)
{
    if (!_processor || !accumulator())
        return;
    // The processor always works on the accumulator's whole result, not only on the newest slice.
    _processor->process(accumulator()->getResultData());
    // The has-data flag of the range is set only when the caller asks for it.
    if (set_has_data && _scan_range)
        _scan_range->setHasScanData(true);
    emit signalProcessedScanChannelData();
}

// ---- calibration, start-up and link ----

void STQDataScan::setPipelineBypassed(bool bypassed)
{
    // Bypassing only skips the pipeline's steps; the pipeline itself stays in place.
    if (_processor && _processor->getPipeline())
        _processor->getPipeline()->setSkipSteps(bypassed);
}

void STQDataScan::slotStartedCalibration()
{
    // While standards are measured, the readings pass the accumulator and the pipeline unchanged,
    // and the calibration correction bit is off.
    _processed_slices = 0;
    setPipelineBypassed(true);
    setPostProcessBit(quint16(ETQScanPP::PS_CALIBRATION), false);
    if (accumulator())
        accumulator()->setBypassed(true);
}

void STQDataScan::slotFinishedCalibration()
{
    logStep(scoped("slotFinishedCalibration").constData());
    _processed_slices = 0;
    setPipelineBypassed(false);
    setPostProcessBit(quint16(ETQScanPP::PS_CALIBRATION), true);
    // The processed and accumulated data from calibration time are cleared before scanning
    // resumes, so no new result mixes with readings taken during calibration.
    if (_processor)
        _processor->getOutput().clear();
    if (accumulator()) {
        accumulator()->setBypassed(false);
        accumulator()->clear();
    }
    setScanPause(false, true);
}

void STQDataScan::slotPostDeviceStartup()
{
    // The range's slicing is set up again each time the device finishes start-up.
    if (_scan_range)
        _scan_range->setupSlicing();
    _processed_slices = 0;
}

void STQDataScan::slotSerialPortClosed()
{
    resetAfterLinkClosed();
    logFlags(">> slotSerialPortClosed: flags cleared", true);
}

void STQDataScan::slotClearBufferData()
{
    logStep(scoped("slotClearBufferData").constData());
    _processed_slices = 0;
    if (accumulator())
        accumulator()->clear();
    if (_processor)
        _processor->getOutput().clear();
    emit signalClearedBufferData();
}

// ---- CW mode ----

void STQDataScan::setUseCWMode(bool enabled)
{
    // When changeCWMode returns false, nothing else is done.
    if (!changeCWMode(enabled))
        return;
    if (!enabled) {
        setScanPause(false, true);
        return;
    }
    // Entering CW mode pauses the sweep before the CW request is queued, while leaving it only
    // resumes the sweep.
    setScanPause(true, true);
    enqueueRequestCW();
}

// ---- corrections and averaging ----

void STQDataScan::applyPostProcessBit(quint16 bit, bool enabled)
{
    // Any bit change rebuilds the whole pipeline from the full flag set, not from that single bit.
    if (_processor)
        _processor->rebuild(getPostProcessFlags());
    emit signalChangedPostProcess(ETQScanPP(bit), enabled);
}

ZData::Abstract::ASVectorDeviceParams* STQDataScan::deviceParams() const
{
    return _tq_dp;
}

// ---- data ----

ZData::DS::ASweepAccumulator* STQDataScan::accumulator() const
{
    return _accumulators.empty() ? nullptr : _accumulators.front().get();
}

int STQDataScan::getProcessedDataSize() const
{
    return _processor ? _processor->getOutput().size() : 0;
}

bool STQDataScan::isValidPointIndex(uint index) const
{
    const int size = getProcessedDataSize();
    // An empty output makes every index invalid, including 0.
    return size > 0 && index < uint(size);
}

ZData::TScanPoint STQDataScan::getScanPoint(int index) const
{
    if (!_processor || _processor->getOutput().isEmpty())
        return ZData::TScanPoint();
    const QVector<ZData::TScanPoint>& output = _processor->getOutput();
    // An index out of range is clamped. For example, -3 returns the first point, and 5000 returns
    // the last point of a 201-point output. An empty output gives a default point instead.
    return output.at(std::clamp(index, 0, output.size() - 1));
}

void STQDataScan::getScanData(int start_idx, uint count, QVector<ZData::TScanPoint>& out) const
{
    // A negative start clears out rather than copying anything.
    if (start_idx < 0) {
        out.clear();
        return;
    }
    // Copies from the processed output; a missing processor is passed to copyPoints as null.
    copyPoints(_processor ? &_processor->getOutput() : nullptr, uint(start_idx), count, out);
}

void STQDataScan::getRawScanData(int start_idx, uint count, QVector<ZData::TScanPoint>& out) const
{
    if (start_idx < 0) {
        out.clear();
        return;
    }
    // Copies from the accumulator's raw data rather than the processed output.
    copyPoints(accumulator() ? &accumulator()->getRawData() : nullptr, uint(start_idx), count, out);
}

} // namespace ZData::TQ
