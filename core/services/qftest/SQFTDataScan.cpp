/*
 * Runs the factory test scan: it queues one debug-data request per slice of a QFTRangeSliced
 * range, decodes each reply into three float readings per point, and writes them into one buffer
 * per channel at the slice's point indexes. Control loops through enqueueRequestScan, then the
 * queue's handler sendScanRequest, then the device reply signal into slotProcessDeviceReply and
 * slotProcessScanData, which queues the next request while continueScanLoop allows. Three flags
 * track the single request in flight: sendScanRequest sets them, a reply marks it answered, and
 * slotStop clears active so that the reply is dropped and its slice reverted. loadResources must
 * run before loadConnections, because loadConnections connects to the range's signal. Scan limits
 * are read from and written to the profile's Scan group.
 */
#include "core/services/qftest/SQFTDataScan.h"

#include "core/common/ZAssert.h"
#include "core/managers/MDevice.h"
#include "core/managers/MSettings.h"
#include "core/managers/dm/CommandQueue.h"
#include "core/managers/dm/EDeviceCommands.h"
#include "core/managers/stm/ESettingsGroups.h"
#include "core/managers/stm/ZSettings.h"
#include "core/services/qftest/ds/QFTDebugDataCodec.h"
#include "core/services/qftest/ds/QFTRangeSliced.h"

#include <QDebug>
#include <QPointer>
#include <algorithm>
#include <limits>

namespace ZData::QFT {

namespace {

using DS::QFTRangeSliced;
namespace Codec = DS::QFTDebugDataCodec;

// One buffer per EQFTScanChannels value, which makes three.
constexpr int CHANNEL_COUNT = int(EQFTScanChannels::_COUNT);
// This fits a full pass at POINTS_MAX of 1000, so the resizes of such a pass stay within the
// reserved capacity.
constexpr int CHANNEL_RESERVE = 1024;
// The same command id is used to queue requests and to pick out their replies in
// slotProcessDeviceReply.
constexpr uint16_t DEBUG_DATA = uint16_t(EDeviceCommands::DA_GET_DBG_DATA);

const QString START_KEY = QStringLiteral("start_hz");
const QString END_KEY = QStringLiteral("end_hz");
const QString POINTS_KEY = QStringLiteral("points_amount");
// The comment entry is saved beside points_per_request so that the profile shows the valid range.
// restoreSettings does not read it.
const QString PER_REQUEST_COMMENT_KEY = QStringLiteral("COMMENT_points_per_request");
const QString PER_REQUEST_KEY = QStringLiteral("points_per_request");
const QString PER_REQUEST_COMMENT = QStringLiteral("Values should be in range of 1-41");

// These are the defaults for a fresh profile. restoreSettings also uses them when a stored start
// or end is missing.
constexpr double DEFAULT_START_HZ = 1000000.0;
constexpr double DEFAULT_END_HZ = 8800000000.0;
constexpr int DEFAULT_POINTS = 1000;
// Points of the range a profile may set: every point of a pass is kept in the channel buffers.
constexpr quint32 POINTS_MIN = 2;
constexpr quint32 POINTS_MAX = 1000;
// A fresh profile gets 40 points per request. A profile without the key restores 10, which matches
// the slicer's initial value.
constexpr int DEFAULT_PER_REQUEST = 40;
constexpr int FALLBACK_PER_REQUEST = 10;

// Reads and writes both take the group name from here, so they always use the same group.
QString scanGroup()
{
    return EnumPrinter::toString(ZCore::ESettingsGroups::Scan);
}

} // namespace

// Running unloadResources here leaves the service paused, with no range and no buffers, until
// loadResources runs.
SQFTDataScan::SQFTDataScan()
{
    SQFTDataScan::unloadResources();
}

SQFTDataScan::~SQFTDataScan() = default;

QString SQFTDataScan::tag() const
{
    return QStringLiteral("SQFTDataScan");
}

bool SQFTDataScan::loadConnections()
{
    logStep("ZData::QFT::SQFTDataScan::loadConnections");
    // The connection to signalUpdated needs the range made by loadResources. With a null range,
    // that connection is not made.
    ZData::MDevice& device = ZData::MDevice::instance();
    ZCore::MSettings& settings = ZCore::MSettings::instance();
    // Direct: the reply is handled, its element finished and the next request written inside the
    // device manager's emission.
    _connections = {
        connect(&device, &ZData::MDevice::signalExternalProcessDeviceReply, this,
                &SQFTDataScan::slotProcessDeviceReply),
        connect(&device, &ZData::MDevice::signalStartupFinished, this, &SQFTDataScan::slotPostDeviceStartup),
        connect(&device, &ZData::MDevice::signalLinkClosed, this, &SQFTDataScan::slotSerialPortClosed),
        connect(_range.get(), &QFTRangeSliced::signalUpdated, this, &SQFTDataScan::slotClearBuffersData),
        connect(&settings, &ZCore::MSettings::signalGenerateDefaultSettings, this,
                &SQFTDataScan::generateDefaultSettings),
        connect(&settings, &ZCore::MSettings::signalSaveCurrentSettings, this, &SQFTDataScan::saveSettings),
        connect(&settings, &ZCore::MSettings::signalRestoreCurrentSettings, this,
                &SQFTDataScan::restoreSettings),
    };
    return true;
}

bool SQFTDataScan::unloadConnections()
{
    logStep("ZData::QFT::SQFTDataScan::unloadConnections");
    // Each stored connection is removed and the list is then emptied, so a second unload
    // disconnects nothing.
    for (const QMetaObject::Connection& connection : qAsConst(_connections))
        disconnect(connection);
    _connections.clear();
    return true;
}

void SQFTDataScan::loadResources()
{
    logStep("ZData::QFT::SQFTDataScan::loadResources");
    // Each load makes a fresh range. Once connected, its signalUpdated empties the channel
    // buffers.
    _range = std::make_unique<QFTRangeSliced>();
    // Exactly CHANNEL_COUNT buffers are made, so buffer c in storeReadings matches reading index
    // c.
    _channels = QVector<QVector<TChannelPoint>>(CHANNEL_COUNT);
    for (QVector<TChannelPoint>& channel : _channels)
        channel.reserve(CHANNEL_RESERVE);
}

void SQFTDataScan::unloadResources()
{
    logStep("ZData::QFT::SQFTDataScan::unloadResources");
    // Pausing first makes enqueueRequestScan refuse to queue anything further.
    setScanPause(true, false);
    // Without a range, sendScanRequest, reply handling, saveSettings and restoreSettings all
    // return early.
    _range.reset();
    slotClearBuffersData();
    // Once the buffers are gone, channelBuffer returns null and the channel getters report
    // nothing.
    _channels.clear();
    // Resetting the flags means a reload starts with no request in flight.
    _request_active = false;
    _request_sent = false;
    _request_replied = false;
}

void SQFTDataScan::generateDefaultSettings()
{
    logStep("ZData::QFT::SQFTDataScan::generateDefaultSettings", QtInfoMsg);
    // writeScanSettings fails only when no profile is loaded.
    if (!writeScanSettings(DEFAULT_START_HZ, DEFAULT_END_HZ, DEFAULT_POINTS, DEFAULT_PER_REQUEST))
        qCritical().noquote().nospace() << tag() << " "
                                        << ">> " << qtTrId("wb_err_cant_write_default_settings");
}

void SQFTDataScan::saveSettings()
{
    logStep("ZData::QFT::SQFTDataScan::saveSettings", QtInfoMsg);
    // While unloaded, nothing is written and no error is logged.
    if (!_range)
        return;
    // The per-request count is the class-wide value, which setPointsPerRequest keeps within 1-41.
    if (!writeScanSettings(_range->getStartFreq().hz(), _range->getStopFreq().hz(), _range->getPoints(),
                           QFTRangeSliced::getPointsPerRequest()))
        qCritical().noquote().nospace() << tag() << " "
                                        << ">> " << qtTrId("wb_err_cant_write_settings");
}

bool SQFTDataScan::writeScanSettings(double start_hz, double end_hz, quint32 points, int per_request)
{
    ZCore::ZSettings* settings = ZCore::MSettings::instance().settings();
    if (!settings)
        return false;
    settings->beginGroup(scanGroup());
    settings->setValue(START_KEY, start_hz);
    settings->setValue(END_KEY, end_hz);
    settings->setValue(POINTS_KEY, points);
    // The comment entry is rewritten on every save, alongside the value it describes.
    settings->setValue(PER_REQUEST_COMMENT_KEY, PER_REQUEST_COMMENT);
    settings->setValue(PER_REQUEST_KEY, per_request);
    settings->endGroup();
    return true;
}

void SQFTDataScan::restoreSettings()
{
    logStep("ZData::QFT::SQFTDataScan::restoreSettings", QtInfoMsg);
    // Values are read from a copy of the profile. A failed copy means no profile is loaded, and
    // the range is left as it is.
    ZCore::ZSettings copy;
    if (!ZCore::MSettings::instance().copySettingsTo(&copy)) {
        qWarning().noquote().nospace() << tag() << " "
                                       << ">> no settings loaded";
        return;
    }
    if (!_range)
        return;
    copy.beginGroup(scanGroup());
    // A missing start or stop falls back to the default start or end frequency in whole Hz.
    _range->setStart(double(copy.value(START_KEY).as<quint64>(quint64(DEFAULT_START_HZ))), false);
    _range->setStop(double(copy.value(END_KEY).as<quint64>(quint64(DEFAULT_END_HZ))), false);
    const quint32 stored_points = copy.value(POINTS_KEY).as<quint32>(DEFAULT_POINTS);
    // A stored count outside 2..1000 is clamped and logged. For example, 5000 becomes 1000 and 0
    // becomes 2.
    const quint32 points = std::clamp(stored_points, POINTS_MIN, POINTS_MAX);
    if (points != stored_points)
        qWarning().noquote().nospace()
            << tag() << " "
            << ">> points_amount out of range: " << stored_points << ", using " << points;
    _range->setPoints(points, true);
    // A missing value gives 10. setPointsPerRequest then bounds it, so 0 becomes 1 and 50 becomes
    // 41.
    QFTRangeSliced::setPointsPerRequest(copy.value(PER_REQUEST_KEY).as<int>(FALLBACK_PER_REQUEST));
    copy.endGroup();
}

bool SQFTDataScan::hasScanData() const
{
    // False while the service is unloaded.
    return _range && _range->hasScanData();
}

const QVector<SQFTDataScan::TChannelPoint>* SQFTDataScan::channelBuffer(quint16 channel) const
{
    // The list is empty only while unloaded, so callers then get no buffer.
    if (_channels.isEmpty())
        return nullptr;
    // A channel past the end clamps to the last buffer. For example, channel 7 of three reads
    // channel 2, the transmitted one.
    return &_channels.at(qMin<int>(channel, _channels.size() - 1));
}

int SQFTDataScan::getChannelDataSize(quint16 channel) const
{
    const QVector<TChannelPoint>* buffer = channelBuffer(channel);
    // Returns 0 while the service is unloaded.
    return buffer ? buffer->size() : 0;
}

void SQFTDataScan::getChannelData(quint16 channel, int start_index, quint32 count,
                                  QVector<TChannelPoint>& out) const
{
    // out is emptied first, so any refused request leaves it empty.
    out.clear();
    const QVector<TChannelPoint>* buffer = channelBuffer(channel);
    if (!buffer || start_index < 0 || start_index >= buffer->size())
        return;
    // The count is capped at what remains: start 990 with count 50 on 1000 points takes 10.
    // Comparing as qint64 keeps a large quint32 count from turning negative.
    const int taken = int(qMin<qint64>(count, buffer->size() - start_index));
    out = buffer->mid(start_index, taken);
}

void SQFTDataScan::slotProcessDeviceReply(ZData::DM::CommandQueueElem* current_process,
                                          ZData::TDeviceReply device_reply)
{
    // Replies to other commands are left to the services that sent them.
    if (device_reply.header.cmd != DEBUG_DATA)
        return;
    // The guard turns null if the element is destroyed while the reply is handled, and then no
    // finish is emitted.
    const QPointer<ZData::DM::CommandQueueElem> element(current_process);
    slotProcessScanData(device_reply);
    // The element is finished only after the reply has been handled. The request queued during
    // handling waits behind it.
    if (element)
        emit element->signalFinishedWork(true);
}

void SQFTDataScan::slotProcessScanData(ZData::TDeviceReply device_reply)
{
    // active is read before the flags change, because slotStop may have cleared it after this
    // request was sent.
    const bool was_active = _request_active;
    // Every reply, whether kept or dropped, marks the request as answered, so enqueueRequestScan
    // may queue another.
    _request_sent = false;
    _request_replied = true;
    // With no range, the reply is dropped without reverting anything.
    if (!_range)
        return;

    if (!was_active) {
        // Stopped after the request left: its slice is asked for again.
        qWarning().noquote().nospace() << tag() << " "
                                       << ">> dropping scan request";
        qInfo().noquote().nospace() << tag() << " "
                                    << ">> enqueued failed request scan; reverting to last point index";
        revertRequest();
        return;
    }

    // The header argument is taken as the slice's point count, as sendScanRequest sent it. For
    // example, 40 points need 480 bytes.
    const quint16 slice_length = device_reply.header.arg;
    QVector<Codec::TReadings> readings;
    // A short payload is refused and its slice is asked for again, with the buffers left
    // untouched.
    if (!Codec::decodeReply(device_reply.data, slice_length, readings)) {
        qWarning().noquote().nospace()
            << tag() << " "
            << ">> refusing scan reply: " << slice_length << " points need "
            << int(slice_length) * Codec::REPLY_POINT_BYTES << " bytes, got: " << device_reply.data.size();
        revertRequest();
        return;
    }
    // The slice's start index and frequencies place each reading at its point in the pass.
    storeReadings(_range->getSliceStartIndex(), _range->getSliceFrequencies(), slice_length, readings);
    // The flag is set once, by the first stored slice.
    if (!_range->hasScanData())
        _range->setHasScanData(true);
    emit signalParsedScanData();

    // continueScanLoop decides whether another slice is asked for, given whether this slice
    // reached the end of the range.
    if (continueScanLoop(_range->isReachedEnd()))
        enqueueRequestScan();
}

// Both a reply that arrives after slotStop and a reply too short to decode end here. While paused
// nothing is queued, but the range still steps back.
void SQFTDataScan::revertRequest()
{
    // The new request waits behind the element of the dropped reply, so it takes its slice only
    // after the revert below.
    if (!isPaused())
        enqueueRequestScan();
    _range->revertToLastIndex();
}

void SQFTDataScan::storeReadings(quint32 start_index, const QVector<quint64>& last_slice, int slice_length,
                                 const QVector<Codec::TReadings>& readings)
{
    Z_ASSERT(last_slice.length() == slice_length);
    // Only points with both a frequency and a reading are stored.
    const int count = qMin(last_slice.length(), slice_length);
    // Buffers are indexed by point number in the pass, so a 40-point slice at index 960 needs 1000
    // entries. An end beyond int range is refused.
    const qint64 needed = qint64(start_index) + count;
    if (needed > std::numeric_limits<int>::max())
        return;
    // All channels grow to the same length. Points not yet received hold default pairs of
    // frequency 0 and reading 0.
    for (QVector<TChannelPoint>& channel : _channels)
        if (channel.size() < needed)
            channel.resize(int(needed));
    // Channel c takes reading c of each point, so a point's incident reading goes to buffer 1.
    for (int i = 0; i < count; ++i)
        for (int c = 0; c < _channels.size(); ++c)
            _channels[c][int(start_index) + i] = TChannelPoint(last_slice.at(i), readings.at(i)[size_t(c)]);
}

void SQFTDataScan::enqueueRequestScan()
{
    // A paused scan queues nothing.
    if (isPaused())
        return;
    // Only one request may be in flight: while a sent request awaits its reply, another is refused
    // with a warning.
    if (_request_sent && !_request_replied) {
        qWarning().noquote().nospace()
            << tag() << " "
            << ">> enq: req replied: " << _request_replied << ", req sent: " << _request_sent;
        return;
    }
    // The handler runs when the queue reaches this element, so the slice is taken then and not at
    // enqueue time.
    ZData::DM::CommandQueue::instance().enqueueWithHandler(
        DEBUG_DATA, [this](const ZData::TCommandHeader& header) { sendScanRequest(header); }, 0, false);
}

void SQFTDataScan::sendScanRequest(const ZData::TCommandHeader& header)
{
    if (!_range) {
        // Unloaded while the request waited: nothing to ask for, so the queue must not wait for a reply.
        qWarning().noquote().nospace() << tag() << " "
                                       << ">> scan request dropped: service unloaded";
        if (ZData::DM::CommandQueueElem* head = ZData::DM::CommandQueue::instance().currentProcess())
            emit head->signalFinishedWork(true);
        return;
    }
    // Taking the slice advances the range. revertToLastIndex steps it back if the reply is lost.
    const QVector<quint64> slice = _range->nextSlice();
    const QByteArray data = Codec::encodeRequest(slice);
    // The flags are set before the write, so they already describe this request when its reply is
    // handled.
    _request_active = true;
    _request_sent = true;
    _request_replied = false;
    // slotProcessScanData reads this argument back from the reply as the slice length.
    ZData::MDevice::instance().sendRequest(header.cmd, data, quint16(slice.size()));
}

void SQFTDataScan::slotPostDeviceStartup()
{
    // The scan may run only once the device has finished starting up.
    setScanPause(false, true);
}

void SQFTDataScan::slotSerialPortClosed()
{
    // A closed link pauses the scan and forgets any request in flight. restart(true) clears the
    // range's data, and its signalUpdated empties the channel buffers.
    setScanPause(true, true);
    _request_active = false;
    _request_sent = false;
    _request_replied = false;
    if (_range)
        _range->restart(true);
}

void SQFTDataScan::slotStart()
{
    // This does nothing while paused or while a sent request awaits its reply.
    enqueueRequestScan();
}

void SQFTDataScan::slotStop()
{
    // The reply of the request in flight is dropped and its slice asked for again on resume.
    _request_active = false;
}

void SQFTDataScan::slotRewind()
{
    logStep("ZData::QFT::SQFTDataScan::slotRewind", QtWarningMsg);
    // Rewind pauses and then resets, and the scan stays paused afterwards.
    setScanPause(true, true);
    slotResetScan();
}

void SQFTDataScan::slotResetScan()
{
    logStep("ZData::QFT::SQFTDataScan::slotResetScan");
    // The pause state is untouched, so a running scan carries on from the first point, with its
    // buffers emptied through signalUpdated.
    if (_range)
        _range->restart(true);
}

void SQFTDataScan::slotClearBuffersData()
{
    logStep("ZData::QFT::SQFTDataScan::slotClearBuffersData");
    // All three buffers remain but are emptied.
    for (QVector<TChannelPoint>& channel : _channels)
        channel.clear();
}

} // namespace ZData::QFT
