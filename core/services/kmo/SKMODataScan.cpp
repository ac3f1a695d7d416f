#include "core/services/kmo/SKMODataScan.h"

#include "core/common/EnumPrinter.h"
#include "core/common/ZAssert.h"
#include "core/managers/MDevice.h"
#include "core/managers/dm/CommandQueue.h"
#include "core/managers/dm/EDeviceCommands.h"
#include "core/managers/dm/EDeviceStates.h"
#include "core/services/abstract/ds/PresetServices.h"
#include "core/services/kmo/SKMOCalibration.h"
#include "core/services/kmo/SKMODeviceParams.h"
#include "core/services/kmo/ds/KMODataScanAccumulator.h"
#include "core/services/kmo/ds/KMODataScanProcessor.h"
#include "core/services/kmo/ds/KMORangeSliced.h"
#include "core/services/kmo/ds/KMOScanGenerator.h"

#include <QDebug>
#include <QtEndian>
#include <algorithm>

namespace ZData::KMO {

namespace {

using DM::CommandQueue;
using DM::CommandQueueElem;

constexpr quint16 SCAN_CMD = quint16(EDeviceCommands::DA_GET_SCAN_DATA);
constexpr quint16 GENERATOR_CMD = quint16(EDeviceCommands::DA_SET_GENERATOR);
// Bytes of one reply point: its frequency and its level, each a 32-bit float.
constexpr int POINT_BYTES = 8;

EKMORangeNo rangeNo(int index)
{
    return EKMORangeNo(quint8(index));
}

// The reply belongs to the element: the element asked for its command, or resent the request.
bool isElementOfReply(const CommandQueueElem* element, quint16 reply_cmd)
{
    return element && (element->header.cmd == reply_cmd || CommandQueueElem::isOwnOrResend(element, nullptr));
}

} // namespace

SKMODataScan::SKMODataScan() : ASQueuedDataScan("ZData::KMO::SKMODataScan")
{
    registerRangeNoMetaType();
    qRegisterMetaType<ZData::KMO::EKMOScanPP>("ZData::KMO::EKMOScanPP");
    qRegisterMetaType<ZData::TDeviceReply>("ZData::TDeviceReply");
    qRegisterMetaType<ZData::DM::CommandQueueElem*>("ZData::DM::CommandQueueElem*");
    SKMODataScan::unloadResources();
}

SKMODataScan::~SKMODataScan()
{
    // The generator's pending mode change refers to this service: it goes first.
    _scan_generator.reset();
    _data_scan_processor.reset();
    _accumulators.clear();
}

QString SKMODataScan::tag() const
{
    return QStringLiteral("SKMODataScan");
}

// ---- life cycle ----

void SKMODataScan::initDependencies()
{
    _kmo_calib = ZData::DS::PresetServices::calibrationAs<SKMOCalibration>(EDeviceClasses::KMO);
    Z_ASSERT((_kmo_calib) != nullptr);
    _kmo_dp = ZData::DS::PresetServices::deviceParamsAs<SKMODeviceParams>(EDeviceClasses::KMO);
    Z_ASSERT((_kmo_dp) != nullptr);
}

void SKMODataScan::loadResources()
{
    logStep("ZData::KMO::SKMODataScan::loadResources");
    _range_users = 0;
    _current_range = EKMORangeNo::FIRST;
    _next_range = EKMORangeNo::FIRST;
    _scan_generator = std::make_unique<DS::KMOScanGenerator>(this, _kmo_dp);
    _accumulators.clear();
    for (int i = 0; i < RANGES_COUNT; ++i)
        _accumulators.push_back(std::make_unique<DS::KMODataScanAccumulator>(this, rangeNo(i)));
    _data_scan_processor = std::make_unique<DS::KMODataScanProcessor>(_kmo_calib);
    _data_scan_processor->rebuild(_post_process);
}

void SKMODataScan::unloadResources()
{
    logStep("ZData::KMO::SKMODataScan::unloadResources");
    dropPendingSteps();
    setScanPause(true, false);
    _current_range = EKMORangeNo::FIRST;
    _scan_generator.reset();
    _accumulators.clear();
    _data_scan_processor.reset();
    _post_process = 0;
    _request_state = ERequestState::Idle;
}

bool SKMODataScan::loadConnections()
{
    logStep("ZData::KMO::SKMODataScan::loadConnections");
    unloadConnections();
    MDevice& device = MDevice::instance();
    _connections << connect(&device, &MDevice::signalGotDeviceParam, this,
                            &SKMODataScan::slotGotDeviceParams);
    connectDeviceReplies();
    if (_kmo_calib) {
        _connections << connect(_kmo_calib, &SKMOCalibration::signalStartedCalibration, this,
                                &SKMODataScan::slotStartedCalibration);
        _connections << connect(_kmo_calib, &SKMOCalibration::signalFinishedCalibration, this,
                                &SKMODataScan::slotFinishedCalibration);
    }
    _connections << connect(&device, &MDevice::signalFinishedParsingDeviceParams, this,
                            &SKMODataScan::slotFinishedParsingDeviceParams);
    _connections << connect(&device, &MDevice::signalStartupFinished, this,
                            &SKMODataScan::slotPostDeviceStartup);
    // One announcement per closure, whichever transport closed.
    _connections << connect(&device, &MDevice::signalLinkClosed, this, &SKMODataScan::slotSerialPortClosed);
    if (DS::KMOScanGenerator* generator = _scan_generator.get()) {
        _connections << connect(generator, &DS::KMOScanGenerator::signalModeChanged, this,
                                &SKMODataScan::slotScanGeneratorModeChanged);
        _connections << connect(generator, &DS::KMOScanGenerator::signalRFOIndexChanged, this,
                                &SKMODataScan::slotScanGeneratorRFOIndexChanged);
        _connections << connect(generator, &DS::KMOScanGenerator::signalTargetFreqChanged, this,
                                &SKMODataScan::slotScanGeneratorTargetFreqChanged);
    }
    for (const auto& accumulator : _accumulators) {
        DS::KMORangeSliced* range = accumulator->getRangeSliced();
        const EKMORangeNo range_no = accumulator->getRangeNo();
        _connections << connect(range, &DS::KMORangeSliced::signalReachedEnd, this,
                                &SKMODataScan::slotScanRangeReachedEnd);
        _connections << connect(range, &DS::KMORangeSliced::signalUpdated, this,
                                [this, range_no] { slotClearBuffersData(range_no); });
    }
    connectSettingsRequests(this);
    return true;
}

// ---- the request loop ----

void SKMODataScan::enqueueRequestScan()
{
    if (MDevice::instance().deviceInfo().state != EDeviceStates::MAINAPP || isPaused())
        return;
    enqueueRequest(SCAN_CMD, [this](const ZData::TCommandHeader& header) { sendRequestScan(header); });
}

void SKMODataScan::sendRequestScan(const ZData::TCommandHeader& header)
{
    DS::KMORangeSliced* scan_range = getRangeSliced(_current_range);
    if (!scan_range) {
        Z_ASSERT((scan_range) != nullptr);
        // Nothing goes out, so no reply will finish the element.
        if (CommandQueueElem* element = CommandQueue::instance().currentProcess())
            emit element->signalFinishedWork(true);
        return;
    }
    // Before the slice is taken: handing out the range's last slice marks the request as ending the range.
    _request_state = ERequestState::Sent;
    quint64 start_hz = 0;
    quint64 stop_hz = 0;
    quint16 count = 0;
    scan_range->getNextSlice(start_hz, stop_hz, count);

    QByteArray data(SCAN_REQUEST_BYTES, Qt::Uninitialized);
    uchar* out = reinterpret_cast<uchar*>(data.data());
    qToLittleEndian<qint64>(qint64(start_hz), out);
    qToLittleEndian<qint64>(qint64(stop_hz), out + 8);
    qToLittleEndian<qint16>(qint16(count), out + 16);
    out[18] = scan_range->getBWIndex();
    out[19] = scan_range->getScanMode();
    out[20] = scan_range->getRFIIndex();
    MDevice::instance().sendRequest(header.cmd, data, 0);
}

void SKMODataScan::slotScanRangeReachedEnd()
{
    if (_request_state == ERequestState::Sent)
        _request_state = ERequestState::LastSliceSent;
}

void SKMODataScan::handleDeviceReply(const QPointer<ZData::DM::CommandQueueElem>& current_process,
                                     const ZData::TDeviceReply& device_reply)
{
    const quint16 cmd = device_reply.header.cmd;
    if (cmd != SCAN_CMD && cmd != GENERATOR_CMD)
        return;
    if (cmd == SCAN_CMD)
        processScanReply(device_reply);
    if (isElementOfReply(current_process.data(), cmd))
        finishHeadElement(current_process);
}

void SKMODataScan::processScanReply(const ZData::TDeviceReply& device_reply)
{
    if (_request_state == ERequestState::Idle) {
        dropReply();
        return;
    }
    DS::KMORangeSliced* scan_range = getRangeSliced(_current_range);
    if (!scan_range) {
        Z_ASSERT((scan_range) != nullptr);
        return;
    }
    const EKMORangeNo range_no = _current_range;
    const int points = device_reply.data.size() / POINT_BYTES;
    const quint16 count = quint16(std::min(points, 0xFFFF));
    parseScanRangeData(range_no, device_reply.data, quint16(scan_range->getSliceStartIndex()), count);
    processScanRangeData(range_no);
    if (_request_state == ERequestState::LastSliceSent) {
        _request_state = ERequestState::Sent;
        _current_range = _next_range;
        _next_range = rangeNo((int(_current_range) + 1) % getRangesInTurn());
    }
    checkTerminationConditions();
}

void SKMODataScan::parseScanRangeData(EKMORangeNo range_no, const QByteArray& data, quint16 start_idx,
                                      quint16 count)
{
    DS::KMODataScanAccumulator* scan_accumulator = accumulator(range_no);
    Z_ASSERT((scan_accumulator) != nullptr);
    if (!scan_accumulator)
        return;
    // All frequencies first, then all levels; both halves lie within the data (count * 8 <= size).
    QVector<DS::KMOScanPoint> points(count);
    const uchar* in = reinterpret_cast<const uchar*>(data.constData());
    const uchar* levels = in + (data.size() / POINT_BYTES) * 4;
    for (int i = 0; i < count; ++i) {
        points[i].freq = qFromLittleEndian<float>(in + 4 * i);
        points[i].level = qFromLittleEndian<float>(levels + 4 * i);
    }
    scan_accumulator->addSlice(points, start_idx, count);
    emit signalParsedScanRangeData(range_no, start_idx, count);
}

void SKMODataScan::processScanRangeData(EKMORangeNo range_no)
{
    if (range_no == EKMORangeNo::FIRST) {
        DS::KMODataScanAccumulator* scan_accumulator = accumulator(range_no);
        Z_ASSERT((scan_accumulator) != nullptr);
        Z_ASSERT((_data_scan_processor) != nullptr);
        if (scan_accumulator && _data_scan_processor)
            _data_scan_processor->process(scan_accumulator->getData());
    }
    emit signalProcessedScanRangeData(range_no);
}

void SKMODataScan::checkTerminationConditions()
{
    const DS::KMORangeSliced* current_scan_range = getRangeSliced(_current_range);
    Z_ASSERT((current_scan_range) != nullptr);
    const bool reached_end = current_scan_range && current_scan_range->isReachedEnd();
    if (reached_end)
        emit signalProcessedLastRangeSlice(_current_range);
    if (continueScanLoop(reached_end))
        enqueueRequestScan();
}

ZData::DS::ARangeSliced* SKMODataScan::requestRange() const
{
    return getRangeSliced(_current_range);
}

// ---- order of ranges ----

quint8 SKMODataScan::getRangesInTurn() const
{
    return quint8(std::clamp<quint16>(_range_users, 1, RANGES_COUNT));
}

void SKMODataScan::changeRangeUsers(bool add)
{
    if (add) {
        if (_range_users < 0xFFFF)
            ++_range_users;
    } else if (_range_users > 0) {
        // A count wrapped below 0 would scan every range for no view.
        --_range_users;
    }
    if (quint8(_current_range) >= quint8(_range_users))
        _current_range = EKMORangeNo::FIRST;
    _next_range = rangeNo((int(_current_range) + 1) % getRangesInTurn());
}

// ---- pause, stop and rewind ----

void SKMODataScan::slotStart()
{
    enqueueRequestScan();
}

void SKMODataScan::slotStop()
{
    _request_state = ERequestState::Idle;
}

void SKMODataScan::slotRewind(EKMORangeNo range_no)
{
    logStep("ZData::KMO::SKMODataScan::slotRewind", QtWarningMsg);
    setScanPause(true, true);
    _next_range = _current_range;
    _current_range = range_no;
    slotResetScan();
}

void SKMODataScan::slotResetScan()
{
    logStep("ZData::KMO::SKMODataScan::slotResetScan");
    _request_state = ERequestState::Idle;
    if (DS::KMORangeSliced* scan_range = getRangeSliced(_current_range))
        scan_range->resetProgress(true);
}

void SKMODataScan::rewindAfterIteration(EKMORangeNo range_no)
{
    rewindAfterIterationWith([this, range_no] { slotRewind(range_no); });
}

void SKMODataScan::slotClearBuffersData(EKMORangeNo range_no)
{
    logStep("ZData::KMO::SKMODataScan::slotClearBuffersData");
    DS::KMODataScanAccumulator* scan_accumulator = accumulator(range_no);
    if (!scan_accumulator)
        return;
    scan_accumulator->clear();
    if (range_no == EKMORangeNo::FIRST)
        clearDataScanProcessorData();
    emit signalClearedBuffersData(range_no);
}

void SKMODataScan::clearDataScanProcessorData()
{
    logStep("ZData::KMO::SKMODataScan::clearDataScanProcessorData");
    if (_data_scan_processor)
        _data_scan_processor->clearOutput();
}

// ---- data for the other components ----

DS::KMODataScanAccumulator* SKMODataScan::accumulator(EKMORangeNo range_no) const
{
    const size_t index = size_t(range_no);
    return index < _accumulators.size() ? _accumulators[index].get() : nullptr;
}

DS::KMORangeSliced* SKMODataScan::getRangeSliced(EKMORangeNo range_no) const
{
    const DS::KMODataScanAccumulator* scan_accumulator = accumulator(range_no);
    return scan_accumulator ? scan_accumulator->getRangeSliced() : nullptr;
}

bool SKMODataScan::hasScanRangeData(EKMORangeNo range_no) const
{
    const DS::KMODataScanAccumulator* scan_accumulator = accumulator(range_no);
    return scan_accumulator && scan_accumulator->hasData();
}

const QVector<DS::KMOScanPoint>* SKMODataScan::currentData(EKMORangeNo range_no) const
{
    const DS::KMODataScanAccumulator* scan_accumulator = accumulator(range_no);
    if (!scan_accumulator)
        return nullptr;
    if (range_no != EKMORangeNo::FIRST)
        return &scan_accumulator->getData();
    return _data_scan_processor ? &_data_scan_processor->getOutput() : nullptr;
}

void SKMODataScan::getScanRangeData(EKMORangeNo range_no, QVector<DS::KMOScanPoint>& out) const
{
    const QVector<DS::KMOScanPoint>* data = currentData(range_no);
    out = data ? *data : QVector<DS::KMOScanPoint>();
}

void SKMODataScan::getRawRangeData(EKMORangeNo range_no, QVector<DS::KMOScanPoint>& out) const
{
    const DS::KMODataScanAccumulator* scan_accumulator = accumulator(range_no);
    out = scan_accumulator ? scan_accumulator->getData() : QVector<DS::KMOScanPoint>();
}

bool SKMODataScan::isValidPointIndex(EKMORangeNo range_no, int index) const
{
    const QVector<DS::KMOScanPoint>* data = currentData(range_no);
    return data && !data->isEmpty() && index >= 0 && index < data->size();
}

DS::KMOScanPoint SKMODataScan::getScanPoint(EKMORangeNo range_no, int index) const
{
    const QVector<DS::KMOScanPoint>* data = currentData(range_no);
    if (!data || data->isEmpty())
        return DS::KMOScanPoint();
    return data->at(std::clamp(index, 0, data->size() - 1));
}

void SKMODataScan::setShownData(const QVector<QPointF>& points)
{
    if (points.isEmpty())
        return;
    _shown_data.clear();
    _shown_data.reserve(points.size());
    for (const QPointF& point : points)
        _shown_data.append({float(point.x()), float(point.y())});
}

// ---- settings, instrument and calibration events: completed with the through calibration ----

void SKMODataScan::generateDefaultSettings() {}

void SKMODataScan::saveSettings() {}

void SKMODataScan::restoreSettings() {}

void SKMODataScan::slotGotDeviceParams(ZData::EDeviceOptions option)
{
    Q_UNUSED(option);
}

void SKMODataScan::slotScanGeneratorModeChanged() {}

void SKMODataScan::slotScanGeneratorRFOIndexChanged() {}

void SKMODataScan::slotScanGeneratorTargetFreqChanged() {}

void SKMODataScan::slotStartedCalibration() {}

void SKMODataScan::slotFinishedCalibration() {}

void SKMODataScan::slotProcessScanRange() {}

void SKMODataScan::slotFinishedParsingDeviceParams() {}

void SKMODataScan::slotPostDeviceStartup() {}

void SKMODataScan::slotSerialPortClosed() {}

} // namespace ZData::KMO
