/*
 * Drives the spectrum class's scan. A request loop asks the instrument for one slice of a range at
 * a time through the shared command queue, stores each decoded reply in that range's accumulator,
 * runs the first range's data through the post-processing pipeline, and moves to the next range in
 * turn when a pass ends. Each request keeps a stamp of what it asked for; a reply is stored only
 * while that stamp is still current and the loop is not idle. Generator settings go out as a
 * separate queued command, and the calibration service's signals switch the pipeline's calibration
 * step. Settings are restored only after the instrument's options are parsed.
 */
#include "core/services/kmo/SKMODataScan.h"

#include "core/common/EnumPrinter.h"
#include "core/common/ZAssert.h"
#include "core/managers/MDevice.h"
#include "core/managers/MNotify.h"
#include "core/managers/MSettings.h"
#include "core/managers/TSome.h"
#include "core/managers/UIUpdateChartArrange.h"
#include "core/managers/ZNotification.h"
#include "core/managers/dm/CommandQueue.h"
#include "core/managers/dm/EDeviceCommands.h"
#include "core/managers/dm/EDeviceStates.h"
#include "core/managers/stm/ESettingsGroups.h"
#include "core/managers/stm/ZSettings.h"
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

// The only replies this service handles are those of these two commands.
constexpr quint16 SCAN_CMD = quint16(EDeviceCommands::DA_GET_SCAN_DATA);
constexpr quint16 GENERATOR_CMD = quint16(EDeviceCommands::DA_SET_GENERATOR);
// Bytes of a generator request: target Hz, RF output index and mode.
constexpr int GENERATOR_REQUEST_BYTES = 10;
// The main window takes chart arrangements under this topic.
constexpr ZCore::NM::ZNotification ARRANGEMENT_TOPIC(ZCore::NM::ZNotification::ECategory::UI, 0);

const QString RANGES_KEY = QStringLiteral("ranges");
const QString RANGE_START_KEY = QStringLiteral("start_hz");
const QString RANGE_STOP_KEY = QStringLiteral("stop_hz");
const QString RANGE_BW_INDEX_KEY = QStringLiteral("bw_index");
const QString RANGE_SCAN_MODE_KEY = QStringLiteral("scan_mode");
const QString RANGE_RFI_INDEX_KEY = QStringLiteral("rfi_index");
// RF input index written to every range of a new profile.
constexpr quint8 DEFAULT_RFI_INDEX = 1;
// Start and stop of the four ranges in a new profile, Hz.
constexpr quint64 DEFAULT_RANGES_HZ[SKMODataScan::RANGES_COUNT][2] = {{24000000ULL, 1000000000ULL},
                                                                      {1200000000ULL, 4000000000ULL},
                                                                      {4100000000ULL, 7200000000ULL},
                                                                      {7500000000ULL, 9000000000ULL}};

// Name of the settings group that holds the generator and the ranges array.
QString scanGroup()
{
    return EnumPrinter::toString(ZCore::ESettingsGroups::Scan);
}

// A range number equals its index in _accumulators, because accumulator() looks ranges up by that
// value.
EKMORangeNo rangeNo(int index)
{
    return EKMORangeNo(quint8(index));
}

// The reply belongs to the element: the element asked for its command, or resent the request.
bool isElementOfReply(const CommandQueueElem* element, quint16 reply_cmd)
{
    // A null element is never treated as the reply's owner, so in that case no element is finished
    // from here.
    return element && (element->header.cmd == reply_cmd || CommandQueueElem::isOwnOrResend(element, nullptr));
}

} // namespace

SKMODataScan::SKMODataScan() : ASQueuedDataScan("ZData::KMO::SKMODataScan")
{
    // Registered so that these types can pass through queued signal connections.
    registerRangeNoMetaType();
    qRegisterMetaType<ZData::KMO::EKMOScanPP>("ZData::KMO::EKMOScanPP");
    qRegisterMetaType<ZData::TDeviceReply>("ZData::TDeviceReply");
    qRegisterMetaType<ZData::DM::CommandQueueElem*>("ZData::DM::CommandQueueElem*");
    // Starts unloaded; the qualified call binds to this class's own unloadResources.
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
    // loadResources passes both pointers to the generator and the processor, so this must run
    // before it.
    _kmo_calib = ZData::DS::PresetServices::calibrationAs<SKMOCalibration>(EDeviceClasses::KMO);
    Z_ASSERT((_kmo_calib) != nullptr);
    _kmo_dp = ZData::DS::PresetServices::deviceParamsAs<SKMODeviceParams>(EDeviceClasses::KMO);
    Z_ASSERT((_kmo_dp) != nullptr);
}

void SKMODataScan::loadResources()
{
    logStep("ZData::KMO::SKMODataScan::loadResources");
    // A fresh preset scans a single range in turn, starting at FIRST: getRangesInTurn raises 0
    // users to 1.
    _range_users = 0;
    _current_range = EKMORangeNo::FIRST;
    _next_range = EKMORangeNo::FIRST;
    _scan_generator = std::make_unique<DS::KMOScanGenerator>(this, _kmo_dp);
    _accumulators.clear();
    // One accumulator per range, stored at the index of its range number.
    for (int i = 0; i < RANGES_COUNT; ++i)
        _accumulators.push_back(std::make_unique<DS::KMODataScanAccumulator>(this, rangeNo(i)));
    _data_scan_processor = std::make_unique<DS::KMODataScanProcessor>(_kmo_calib);
    // The pipeline is built from the step mask as it is now; the mask is 0 after unloadResources,
    // so no step is on.
    _data_scan_processor->rebuild(_post_process);
}

void SKMODataScan::unloadResources()
{
    logStep("ZData::KMO::SKMODataScan::unloadResources");
    // Pending steps are dropped before the ranges they may act on are released below.
    dropPendingSteps();
    setScanPause(true, false);
    _current_range = EKMORangeNo::FIRST;
    _scan_generator.reset();
    _accumulators.clear();
    _data_scan_processor.reset();
    _post_process = 0;
    // The request state goes back to Idle and the generation moves on, so a reply still in flight
    // is dropped.
    forgetRequests();
}

void SKMODataScan::forgetRequests()
{
    _request_state = ERequestState::Idle;
    _request_out = false;
    // A generator request that was queued is forgotten here, so the next change can queue a new
    // one.
    _generator_queued = false;
    forgetQueuedRequest();
    // What was asked before is not answered into what comes after.
    bumpGeneration();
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
        // A dropped table only switches the step off; unlike a finished calibration, nothing is
        // cleared and the scan goes on.
        _connections << connect(_kmo_calib, &SKMOCalibration::signalDroppedCalibration, this,
                                [this] { setCalibrationStep(false); });
    }
    _connections << connect(&device, &MDevice::signalFinishedParsingDeviceParams, this,
                            &SKMODataScan::slotFinishedParsingDeviceParams);
    _connections << connect(&device, &MDevice::signalStartupFinished, this,
                            &SKMODataScan::slotPostDeviceStartup);
    // One announcement per closure, whichever transport closed.
    _connections << connect(&device, &MDevice::signalLinkClosed, this, &SKMODataScan::slotSerialPortClosed);
    // Without a generator, or before loadResources has built the accumulators, these connections
    // are not made, so this must follow loadResources.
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
        // Every update of a range clears what it has accumulated, and for FIRST the processed
        // output as well.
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
    // The payload is built in sendRequestScan, from the current range as it is when that runs.
    enqueueScanRequest(SCAN_CMD, [this](const ZData::TCommandHeader& header) { sendRequestScan(header); });
}

void SKMODataScan::sendRequestScan(const ZData::TCommandHeader& header)
{
    // _current_range moves only when a reply ends a pass, on a rewind, on a change of range users
    // or when resources are loaded.
    DS::KMORangeSliced* scan_range = getRangeSliced(_current_range);
    if (!scan_range) {
        // The element taking this request has to be finished by hand, or the queue would wait for
        // it.
        Z_ASSERT((scan_range) != nullptr);
        // Nothing goes out, so no reply will finish the element.
        if (CommandQueueElem* element = CommandQueue::instance().currentProcess())
            emit element->signalFinishedWork(true);
        return;
    }
    // Before the slice is taken: handing out the range's last slice marks the request as ending the range.
    _request_state = ERequestState::Sent;
    // Filled by getNextSlice with the next slice's span and point count; the range's progress
    // advances.
    quint64 start_hz = 0;
    quint64 stop_hz = 0;
    quint16 count = 0;
    // The last slice makes the range emit signalReachedEnd. slotScanRangeReachedEnd accepts that
    // only in the Sent state, which is why the state was set first.
    scan_range->getNextSlice(start_hz, stop_hz, count);
    // The request is kept so that the reply can be decoded against it, and dropped if its range
    // changed meanwhile.
    _requested.range_no = _current_range;
    _requested.start_idx = quint16(scan_range->getSliceStartIndex());
    _requested.asked = {start_hz, stop_hz, count};
    _requested.stamp = stampOf(scan_range);
    _request_out = true;

    // Payload, little endian: start Hz at offset 0, stop Hz at offset 8, point count at offset 16,
    // and then one byte each for the bandwidth index, the scan mode and the RF input index.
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
    // Only a request in flight can end a pass; after a stop the state is Idle and the mark is not
    // taken.
    if (_request_state == ERequestState::Sent)
        _request_state = ERequestState::LastSliceSent;
}

void SKMODataScan::handleDeviceReply(const QPointer<ZData::DM::CommandQueueElem>& current_process,
                                     const ZData::TDeviceReply& device_reply)
{
    // Replies to any other command are left to other handlers.
    const quint16 cmd = device_reply.header.cmd;
    if (cmd != SCAN_CMD && cmd != GENERATOR_CMD)
        return;
    // A generator reply carries nothing to store; it only finishes its element.
    if (cmd == SCAN_CMD)
        processScanReply(device_reply);
    // The head element is finished only when it is the one this reply answers, so a stray reply
    // does not release a different command.
    if (isElementOfReply(current_process.data(), cmd))
        finishHeadElement(current_process);
}

void SKMODataScan::processScanReply(const ZData::TDeviceReply& device_reply)
{
    // The request has been answered, whatever is then done with its data.
    _request_out = false;
    // After a stop, a reset, a rewind or forgetRequests the state is Idle, and the reply of the
    // earlier request is not stored.
    if (_request_state == ERequestState::Idle) {
        dropReply();
        return;
    }
    const DS::KMORangeSliced* asked_range = getRangeSliced(_requested.range_no);
    if (!isCurrent(_requested.stamp, asked_range)) {
        // Asked before the layout, the range or its pass changed: stored now, its points would land in a
        // sweep they were not measured for.
        qWarning().noquote().nospace() << tag() << " "
                                       << ">> scan reply of an earlier range";
        dropReply(asked_range && _requested.stamp.range == asked_range->generation());
        return;
    }
    QVector<DS::KMOScanPoint> points;
    // Decoded against the start, stop and count that were asked for; any other outcome refuses the
    // whole reply.
    const auto outcome = DS::KMOScanWire::decodeScanReply(device_reply.data, _requested.asked, points);
    if (outcome != DS::KMOScanWire::EReplyDecode::Ok) {
        qWarning().noquote().nospace() << tag() << " "
                                       << ">> refused scan reply: " << DS::KMOScanWire::describe(outcome)
                                       << " (" << device_reply.data.size() << " bytes)";
        dropReply();
        return;
    }
    const EKMORangeNo range_no = _requested.range_no;
    // Stored at the slice's first index; the calibration records from the raw data once the slice
    // is announced.
    parseScanRangeData(range_no, points, _requested.start_idx);
    // ends_pass is true when the slice just stored was its range's last.
    const bool ends_pass = _request_state == ERequestState::LastSliceSent;
    // Example with two ranges in turn, current 0 and next 1: current becomes 1 and next becomes (1
    // + 1) % 2 = 0, so the two ranges alternate.
    if (ends_pass) {
        // The state leaves LastSliceSent, so the pass ends only once; the next send sets Sent
        // again anyway.
        _request_state = ERequestState::Sent;
        _current_range = _next_range;
        _next_range = rangeNo((int(_current_range) + 1) % getRangesInTurn());
    }
    // Taken before the next request hands out another slice.
    const DS::KMORangeSliced* current_scan_range = getRangeSliced(_current_range);
    Z_ASSERT((current_scan_range) != nullptr);
    // pass_end makes checkTerminationConditions announce the last slice, which is how the
    // calibration knows a sweep is complete.
    const bool pass_end = current_scan_range && current_scan_range->isReachedEnd();
    const bool own_element = isElementOfReply(replyElement(), SCAN_CMD);
    // Read before the next request may be queued, so a disconnect running in between can be
    // detected.
    const quint64 generation_asked = generation();
    // Queuing the next slice may happen here, before the data is announced; requested_ahead then
    // stops checkTerminationConditions from asking a second time.
    const bool requested_ahead = requestNextBeforeAnnouncing(own_element, ends_pass);
    // A disconnect waiting behind the reply's element runs as it finishes: the link closed meanwhile.
    if (generation() != generation_asked)
        return;
    processScanRangeData(range_no);
    checkTerminationConditions(pass_end, requested_ahead, own_element);
}

void SKMODataScan::parseScanRangeData(EKMORangeNo range_no, const QVector<DS::KMOScanPoint>& points,
                                      quint16 start_idx)
{
    // Null for a range number that has no accumulator.
    DS::KMODataScanAccumulator* scan_accumulator = accumulator(range_no);
    Z_ASSERT((scan_accumulator) != nullptr);
    if (!scan_accumulator)
        return;
    // The count announced is that of the decoded points, not the count that was requested.
    const quint16 count = quint16(points.size());
    scan_accumulator->addSlice(points, start_idx, count);
    // Emitted after the accumulator holds the slice, so a receiver that reads the raw data sees
    // it.
    emit signalParsedScanRangeData(range_no, start_idx, count);
}

void SKMODataScan::processScanRangeData(EKMORangeNo range_no)
{
    // Only the first range is post-processed; the other ranges are announced as they were stored.
    if (range_no == EKMORangeNo::FIRST) {
        DS::KMODataScanAccumulator* scan_accumulator = accumulator(range_no);
        Z_ASSERT((scan_accumulator) != nullptr);
        Z_ASSERT((_data_scan_processor) != nullptr);
        if (scan_accumulator && _data_scan_processor)
            _data_scan_processor->process(scan_accumulator->getData());
    }
    emit signalProcessedScanRangeData(range_no);
}

void SKMODataScan::checkTerminationConditions(bool pass_end, bool requested_ahead, bool own_element)
{
    // Announced for the range that is current now; the calibration acts only when that range is
    // FIRST.
    if (pass_end)
        emit signalProcessedLastRangeSlice(_current_range);
    // A next request is asked for here only if the loop goes on and none was queued ahead.
    if (continueScanLoop(pass_end) && !requested_ahead)
        requestNextAfterAnnouncing(own_element);
}

ZData::DS::ARangeSliced* SKMODataScan::requestRange() const
{
    // The range of the request in flight, which can differ from the current range once a pass has
    // ended.
    return getRangeSliced(_requested.range_no);
}

bool SKMODataScan::isMeasuringCalibration() const
{
    // True while the calibration holds its last-slice connection, that is, while a through is
    // being recorded.
    return _kmo_calib && _kmo_calib->isRecording();
}

// ---- order of ranges ----

quint8 SKMODataScan::getRangesInTurn() const
{
    // The number of ranges scanned in turn, clamped to 1..RANGES_COUNT. Example: 0 users give 1,
    // and any count above RANGES_COUNT gives RANGES_COUNT.
    return quint8(std::clamp<quint16>(_range_users, 1, RANGES_COUNT));
}

void SKMODataScan::changeRangeUsers(bool add)
{
    if (add) {
        // Capped so that the count does not wrap to 0.
        if (_range_users < 0xFFFF)
            ++_range_users;
    } else if (_range_users > 0) {
        // A count wrapped below 0 would scan every range for no view.
        --_range_users;
    }
    // A request out belongs to the arrangement it was asked in.
    bumpGeneration();
    // A current range beyond the new count restarts at FIRST. Example: users fall from 3 to 1
    // while range 2 is current, so current becomes FIRST and next becomes (FIRST + 1) % 1, which
    // is FIRST again.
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
    // A stop only sets the loop idle: a reply still due is dropped and the ranges keep their
    // progress.
    _request_state = ERequestState::Idle;
}

void SKMODataScan::slotRewind(EKMORangeNo range_no)
{
    logStep("ZData::KMO::SKMODataScan::slotRewind", QtWarningMsg);
    setScanPause(true, true);
    // The range being left becomes the next in turn. Example: current 2, rewind to 0; after range
    // 0's pass the scan returns to 2.
    _next_range = _current_range;
    _current_range = range_no;
    slotResetScan();
}

void SKMODataScan::slotResetScan()
{
    logStep("ZData::KMO::SKMODataScan::slotResetScan");
    // Idle drops the reply of any request in flight, and the current range's progress is reset.
    _request_state = ERequestState::Idle;
    if (DS::KMORangeSliced* scan_range = getRangeSliced(_current_range))
        scan_range->resetProgress(true);
}

SKMODataScan::StepId SKMODataScan::rewindAfterIteration(EKMORangeNo range_no)
{
    // The rewind runs when the iteration ends after the slice in progress, not at once; the
    // returned id identifies that deferred step.
    return endIterationAfterSlice([this, range_no] { slotRewind(range_no); });
}

void SKMODataScan::slotClearBuffersData(EKMORangeNo range_no)
{
    logStep("ZData::KMO::SKMODataScan::slotClearBuffersData");
    DS::KMODataScanAccumulator* scan_accumulator = accumulator(range_no);
    if (!scan_accumulator)
        return;
    // Clearing FIRST also clears the pipeline's output, because currentData serves FIRST from that
    // output.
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
    // Null for a number without an accumulator, which includes every number before loadResources
    // and after unloadResources.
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
    // Other ranges are served raw. FIRST is served as processed, so it includes the calibration
    // whenever that step is on.
    if (range_no != EKMORangeNo::FIRST)
        return &scan_accumulator->getData();
    return _data_scan_processor ? &_data_scan_processor->getOutput() : nullptr;
}

void SKMODataScan::getScanRangeData(EKMORangeNo range_no, QVector<DS::KMOScanPoint>& out) const
{
    const QVector<DS::KMOScanPoint>* data = currentData(range_no);
    // An unknown range or a missing processor gives an empty vector.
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
    // An index out of bounds is clamped to the nearest point. Example: with 100 points, -3 gives
    // point 0 and 250 gives point 99.
    return data->at(std::clamp(index, 0, data->size() - 1));
}

void SKMODataScan::setShownData(const QVector<QPointF>& points)
{
    // An empty curve leaves the last curve shown in place.
    if (points.isEmpty())
        return;
    _shown_data.clear();
    _shown_data.reserve(points.size());
    for (const QPointF& point : points)
        _shown_data.append({float(point.x()), float(point.y())});
}

// ---- settings ----

void SKMODataScan::generateDefaultSettings()
{
    logStep("ZData::KMO::SKMODataScan::generateDefaultSettings", QtInfoMsg);
    ZCore::ZSettings* settings = ZCore::MSettings::instance().settings();
    if (!settings) {
        // Without settings nothing is written, and the error is logged under this service's tag.
        qCritical().noquote().nospace() << tag() << " >> " << qtTrId("wb_err_cant_write_default_settings");
        return;
    }
    Z_ASSERT((_scan_generator) != nullptr);
    settings->beginGroup(scanGroup());
    // The generator writes its defaults inside the scan group, next to the ranges array.
    if (_scan_generator)
        _scan_generator->generateDefaultSettings(settings);
    settings->beginWriteArray(RANGES_KEY);
    // Each range gets its row's default span, bandwidth and scan mode 0, and DEFAULT_RFI_INDEX;
    // the range may then add its own keys to the same array entry.
    for (int i = 0; i < RANGES_COUNT; ++i) {
        settings->setArrayIndex(i);
        settings->setValue(RANGE_START_KEY, DEFAULT_RANGES_HZ[i][0]);
        settings->setValue(RANGE_STOP_KEY, DEFAULT_RANGES_HZ[i][1]);
        settings->setValue(RANGE_BW_INDEX_KEY, quint16(0));
        settings->setValue(RANGE_SCAN_MODE_KEY, quint16(0));
        settings->setValue(RANGE_RFI_INDEX_KEY, quint16(DEFAULT_RFI_INDEX));
        if (DS::KMORangeSliced* scan_range = getRangeSliced(rangeNo(i)))
            scan_range->generateDefaultSettings(settings);
    }
    settings->endArray();
    settings->endGroup();
}

void SKMODataScan::saveSettings()
{
    logStep("ZData::KMO::SKMODataScan::saveSettings", QtInfoMsg);
    ZCore::ZSettings* settings = ZCore::MSettings::instance().settings();
    if (!settings) {
        qCritical().noquote().nospace() << tag() << " >> " << qtTrId("wb_err_cant_write_settings");
        return;
    }
    Z_ASSERT((_scan_generator) != nullptr);
    settings->beginGroup(scanGroup());
    if (_scan_generator)
        _scan_generator->saveSettings(settings);
    settings->beginWriteArray(RANGES_KEY);
    // One array entry per accumulator, in range order; restoreSettings reads them back by the same
    // index.
    for (size_t i = 0; i < _accumulators.size(); ++i) {
        settings->setArrayIndex(int(i));
        _accumulators[i]->getRangeSliced()->saveSettings(settings);
    }
    settings->endArray();
    settings->endGroup();
}

// Runs only once the options are parsed; slotSerialPortClosed clears that flag, so each new link
// restores again after its own options arrive.
void SKMODataScan::restoreSettings()
{
    // Profiles restored before the options arrive are applied when parsing finishes.
    if (!_device_params_parsed)
        return;
    logStep("ZData::KMO::SKMODataScan::restoreSettings", QtInfoMsg);
    // Read from a copy of the current settings, not from the live object.
    ZCore::ZSettings copy;
    if (!ZCore::MSettings::instance().copySettingsTo(&copy)) {
        qWarning().noquote().nospace() << tag() << " "
                                       << ">> no settings loaded";
        return;
    }
    Z_ASSERT((_scan_generator) != nullptr);
    copy.beginGroup(scanGroup());
    if (_scan_generator)
        _scan_generator->restoreSettings(&copy);
    // Only as many entries as both the profile and the service have: missing ranges keep their
    // state and extra entries are ignored.
    const int ranges_settings_count = std::min(copy.beginReadArray(RANGES_KEY), int(_accumulators.size()));
    Z_ASSERT(ranges_settings_count > 0);
    for (int i = 0; i < ranges_settings_count; ++i) {
        copy.setArrayIndex(i);
        _accumulators[size_t(i)]->getRangeSliced()->restoreSettings(&copy);
    }
    copy.endArray();
    copy.endGroup();
    // The mode the generator restored silently reaches the views, the pages and this service's own slot
    // once the ranges are in place; that slot queues the generator command, otherwise it is queued here.
    if (!_scan_generator || !_scan_generator->announceRestoredMode())
        enqueueGeneratorSettings();
}

// ---- the tracking generator ----

void SKMODataScan::enqueueGeneratorSettings()
{
    // One request carries whatever the generator holds when it goes out.
    if (_generator_queued)
        return;
    // Cleared by sendGeneratorSettings and forgetRequests; after that, a change queues a new
    // request.
    _generator_queued = true;
    // Ahead of a scan request still waiting: the next sweep runs with the generator the user chose.
    enqueueRequest(
        GENERATOR_CMD, [this](const ZData::TCommandHeader& header) { sendGeneratorSettings(header); },
        isScanRequestQueued());
}

void SKMODataScan::sendGeneratorSettings(const ZData::TCommandHeader& header)
{
    // Cleared before the payload is built, so any later change queues another request.
    _generator_queued = false;
    Z_ASSERT((_scan_generator) != nullptr);
    if (!_scan_generator) {
        // Nothing goes out, so no reply will finish the element.
        if (CommandQueueElem* element = CommandQueue::instance().currentProcess())
            emit element->signalFinishedWork(true);
        return;
    }
    // Payload, little endian: target Hz in bytes 0 to 7, the RF output index at offset 8 and the
    // mode at offset 9.
    QByteArray data(GENERATOR_REQUEST_BYTES, Qt::Uninitialized);
    uchar* out = reinterpret_cast<uchar*>(data.data());
    qToLittleEndian<qint64>(qint64(wholeHz(_scan_generator->getTargetFreq())), out);
    out[8] = _scan_generator->getRFOIndex();
    out[9] = _scan_generator->getMode();
    MDevice::instance().sendRequest(header.cmd, data, 0);
}

void SKMODataScan::slotScanGeneratorModeChanged()
{
    Z_ASSERT((_scan_generator) != nullptr);
    if (!_scan_generator)
        return;
    // The generator command is queued for every mode change, S21 or not.
    enqueueGeneratorSettings();
    DS::KMORangeSliced* first_scan_range = getRangeSliced(EKMORangeNo::FIRST);
    Z_ASSERT((first_scan_range) != nullptr);
    if (!first_scan_range)
        return;
    const quint8 mode = _scan_generator->getMode();
    // Only the first range follows the generator's mode; slotPostDeviceStartup gives the other
    // ranges 0.
    first_scan_range->setSliceMode(mode);
    // Outside S21 the calibration step is switched off; this service does not clear the table.
    if (mode != DS::KMOScanGenerator::MODE_S21) {
        setCalibrationStep(false);
        return;
    }
    // In S21 the main window is sent a chart arrangement with the value 0, and the first range's
    // progress is reset.
    ZCore::MNotify::instance().notify(ARRANGEMENT_TOPIC,
                                      ZCore::TSome::make(UI::Ntf::UIUpdateChartArrange{0}));
    first_scan_range->resetProgress(true);
    // The step runs in S21 only after a through calibration; without one it stays as it was.
    if (_kmo_calib && _kmo_calib->isCalibrated())
        setCalibrationStep(true);
}

// A change of RF output only needs the generator command; the ranges are left untouched.
void SKMODataScan::slotScanGeneratorRFOIndexChanged()
{
    enqueueGeneratorSettings();
}

// A change of target frequency only needs the generator command as well.
void SKMODataScan::slotScanGeneratorTargetFreqChanged()
{
    enqueueGeneratorSettings();
}

// ---- the through calibration ----

void SKMODataScan::setCalibrationStep(bool enabled)
{
    const quint16 step = quint16(EKMOScanPP::PS_CALIBRATION);
    // Sets or clears the PS_CALIBRATION bit alone: with other steps A on, enabling gives A |
    // PS_CALIBRATION and disabling gives A again.
    _post_process = enabled ? quint16(_post_process | step) : quint16(_post_process & ~step);
    // Without a processor only the mask changes, and loadResources builds the pipeline from it
    // later.
    if (_data_scan_processor)
        _data_scan_processor->rebuild(_post_process);
    emit signalChangedPostProcess(EKMOScanPP::PS_CALIBRATION, enabled);
}

void SKMODataScan::slotStartedCalibration()
{
    // The charts show uncorrected sweeps while the recording runs.
    if (_data_scan_processor && _data_scan_processor->getPipeline())
        _data_scan_processor->getPipeline()->setSkipSteps(true);
    // The step goes off as well as being skipped, so no table is subtracted from the sweeps being
    // recorded.
    setCalibrationStep(false);
}

void SKMODataScan::slotFinishedCalibration()
{
    // Also reached after removeCalibration and after a failed recording, as both emit
    // signalFinishedCalibration; the step is then on, but SKMOCalibration::applyCalibration
    // changes nothing without a grid.
    if (_data_scan_processor && _data_scan_processor->getPipeline())
        _data_scan_processor->getPipeline()->setSkipSteps(false);
    setCalibrationStep(true);
    // The output and the first range's data are cleared, so no sweep from before appears under the
    // new step, and then the scan pause is set off.
    clearDataScanProcessorData();
    if (DS::KMODataScanAccumulator* first = accumulator(EKMORangeNo::FIRST))
        first->clear();
    setScanPause(false, true);
}

// ---- the instrument ----

void SKMODataScan::slotGotDeviceParams(ZData::EDeviceOptions option)
{
    // Only the scan range and RF outputs are acted on; MAX_SLICE_POINTS is accepted silently, and
    // any other option is logged at debug level.
    switch (option) {
    case EDeviceOptions::MAX_SLICE_POINTS:
        break;
    case EDeviceOptions::SCAN_RANGE:
        slotProcessScanRange();
        break;
    case EDeviceOptions::RF_OUTPUT:
        if (_scan_generator)
            _scan_generator->updateAllowedRFOIndexes();
        break;
    default:
        qDebug().noquote().nospace() << tag() << " "
                                     << ">> ignored option: " << EnumPrinter::toString(option);
        break;
    }
}

void SKMODataScan::slotProcessScanRange()
{
    Z_ASSERT((_kmo_dp) != nullptr);
    if (!_kmo_dp)
        return;
    const std::optional<quint64>& lower = _kmo_dp->getScanRangeMin();
    const std::optional<quint64>& upper = _kmo_dp->getScanRangeMax();
    // Both limits are needed; while either is unknown nothing changes.
    if (!lower || !upper)
        return;
    const ZCore::TFrequency min{double(*lower)};
    const ZCore::TFrequency max{double(*upper)};
    Z_ASSERT((_scan_generator) != nullptr);
    if (_scan_generator)
        _scan_generator->setFreqLimits(min, max);
    for (const auto& scan_accumulator : _accumulators) {
        DS::KMORangeSliced* scan_range = scan_accumulator->getRangeSliced();
        // Every range takes the instrument's limits and then applies its span again against them.
        scan_range->setRangeLimits(min, max);
        scan_range->reapplyRange(true);
    }
    // Emitted once, after every range has been limited.
    emit signalProcessedScanRange();
}

void SKMODataScan::slotFinishedParsingDeviceParams()
{
    // From here restoreSettings runs on every call, until a link closes.
    _device_params_parsed = true;
    restoreSettings();
}

void SKMODataScan::slotPostDeviceStartup()
{
    Z_ASSERT((_scan_generator) != nullptr);
    // Without a generator the first range takes MODE_OFF.
    const quint8 mode = _scan_generator ? _scan_generator->getMode() : DS::KMOScanGenerator::MODE_OFF;
    for (const auto& scan_accumulator : _accumulators) {
        DS::KMORangeSliced* scan_range = scan_accumulator->getRangeSliced();
        // Only FIRST follows the generator's mode; the other ranges slice with 0.
        scan_range->setSliceMode(scan_range->getRangeNo() == EKMORangeNo::FIRST ? mode : quint8(0));
    }
    setScanPause(false, true);
}

void SKMODataScan::slotSerialPortClosed()
{
    // Whatever was asked for on the closed link is never answered on the next one.
    dropPendingSteps();
    // The pause goes on before the queue state is forgotten, so no new scan request is queued on
    // the closed link.
    setScanPause(true, true);
    // The queue went with the link.
    forgetRequests();
    // Every range's progress is reset, so the next link begins each range again.
    for (const auto& scan_accumulator : _accumulators)
        scan_accumulator->getRangeSliced()->resetProgress(true);
    // A through being recorded goes on after a reconnection, its sweeps uncorrected until it ends.
    if (!isMeasuringCalibration() && _data_scan_processor && _data_scan_processor->getPipeline())
        _data_scan_processor->getPipeline()->setSkipSteps(false);
    // Restores wait again for the new link's options; see restoreSettings.
    _device_params_parsed = false;
}

} // namespace ZData::KMO
