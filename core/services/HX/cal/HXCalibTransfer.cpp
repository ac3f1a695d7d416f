/*
 * Drives a calibration read as a chain of queued device commands: a range request, then VCO chunks
 * until the tables are filled, then data batches for each unfilled channel, ending the sequence
 * when a batch queues nothing. Each reply handler fetches its target record again, which is the
 * factory data for slot 0 and the active data otherwise, and does nothing unless a read is in
 * progress. A malformed reply ends the sequence as failed through failRead. sequenceEnded reports
 * every end to the service by a signal.
 */
#include "core/services/HX/cal/HXCalibTransfer.h"

#include "core/common/EnumPrinter.h"
#include "core/common/Utility.h"
#include "core/common/ZAssert.h"
#include "core/managers/MDevice.h"
#include "core/managers/dm/EDeviceCommands.h"
#include "core/services/HX/cal/HXCalibData.h"
#include "core/services/HX/cal/SHXCalibration.h"

#include <QDataStream>
#include <QDateTime>
#include <cmath>

namespace ZData::HX::CAL {

using ZData::DM::CommandQueueElem;

namespace {

// A status equal to this value in either channel of a range reply ends the read as failed.
constexpr quint64 EMPTY_SLOT = 0xDEADBEEFULL;
// Two channels of four 64-bit values each: 2 × 4 × 8 = 64 bytes.
constexpr int RANGE_REPLY_BYTES = 64;
// Data reply head: two 32-bit floats, start and count, before the values.
constexpr int DATA_HEAD_BYTES = 8;
// VCO reply head: two 16-bit integers, start and count.
constexpr int VCO_HEAD_BYTES = 4;

// Command codes resolved once; handlesCommand and processReply route on them.
const quint16 CMD_RANGE = cmdCode(EDeviceCommands::F_READ_CALIB_RANGE);
const quint16 CMD_DATA = cmdCode(EDeviceCommands::F_READ_CALIB_DATA);
const quint16 CMD_VCO = cmdCode(EDeviceCommands::F_READ_CALIB_VCO);

// Milliseconds since the epoch, used only in trace lines.
QString now()
{
    return QString::number(QDateTime::currentMSecsSinceEpoch());
}

} // namespace

HXCalibTransfer::HXCalibTransfer(ZData::HX::SHXCalibration* hx_calib) : _hx_calib(hx_calib)
{
    Z_ASSERT((_hx_calib) != nullptr);
}

HXCalibTransfer::~HXCalibTransfer() = default;

HXCalibData* HXCalibTransfer::target() const
{
    if (!_hx_calib)
        return nullptr;
    // Chosen on each call from the slot of the running sequence, so every step of one sequence
    // writes the same kind of record.
    return sequenceSlot() == 0 ? _hx_calib->getFactoryCalibData() : _hx_calib->getCalibData();
}

HXCalibData* HXCalibTransfer::factory() const
{
    return _hx_calib ? _hx_calib->getFactoryCalibData() : nullptr;
}

void HXCalibTransfer::initRequestFactoryCalibData()
{
    ZCore::Utility::logLine(tag(), QtDebugMsg, QStringLiteral(">> requesting the factory calibration.."));
    // Slot 0 marks the factory read, and it stays the preset for later reads until setPreset
    // changes it.
    _preset_slot = 0;
    initRequestCalibData();
    ZCore::Utility::logLine(tag(), QtDebugMsg,
                            QStringLiteral(">> [TRACE] initRequestFactoryCalibData finished at ") + now());
}

void HXCalibTransfer::initRequestCalibData()
{
    ZCore::Utility::logLine(tag(), QtInfoMsg,
                            QStringLiteral(">> [TRACE] initRequestCalibData called at %1 for preset: %2")
                                .arg(now())
                                .arg(_preset_slot));
    // No read starts when the service is gone or beginSequence does not start a new sequence.
    if (!_hx_calib || !beginSequence(ESequence::Read, _preset_slot))
        return;
    // The service keeps the calibration in force, its source with it, and clears the record read into.
    _pending_data_replies = 0;
    // Emitted before the range request is queued, so the service backs up and clears the active
    // record before the first reply fills it.
    emit signalInitRequestCalibData();
    // The range request carries no payload: only the header is sent.
    enqueue(CMD_RANGE,
            [](const ZData::TCommandHeader& header) { MDevice::instance().sendHeaderRequest(header); });
    ZCore::Utility::logLine(tag(), QtInfoMsg,
                            QStringLiteral(">> [TRACE] initRequestCalibData finished at ") + now());
}

void HXCalibTransfer::enqueue(quint16 command, CommandQueueElem::Sender sender)
{
    // Every request is tagged with the running sequence's slot.
    ACalibTransfer::enqueue(command, sequenceSlot(), std::move(sender));
}

bool HXCalibTransfer::handlesCommand(quint16 cmd) const
{
    return cmd == CMD_RANGE || cmd == CMD_DATA || cmd == CMD_VCO;
}

void HXCalibTransfer::processReply(const ZData::TDeviceReply& device_reply)
{
    // A reply that is neither a range nor a data reply is handled as a VCO reply.
    const quint16 cmd = device_reply.header.cmd;
    if (cmd == CMD_RANGE)
        slotProcessCalibRange(device_reply);
    else if (cmd == CMD_DATA)
        slotProcessCalibData(device_reply);
    else
        slotProcessCalibVCO(device_reply);
    ZCore::Utility::logLine(tag(), QtDebugMsg,
                            QStringLiteral(">> [TRACE] slotProcessDeviceReply finished at ") + now());
}

void HXCalibTransfer::slotProcessCalibRange(ZData::TDeviceReply device_reply)
{
    HXCalibData* data = target();
    if (!data || !isReading())
        return;
    // Checked before parsing: a QDataStream read past the end yields zeros, and a zero status
    // would pass for an empty channel.
    if (device_reply.data.size() < RANGE_REPLY_BYTES) {
        failRead(QStringLiteral(">> refused calib range reply of %1 bytes").arg(device_reply.data.size()));
        return;
    }
    // The record takes the service's bandwidth index at the time of the read.
    data->setBandwidthIdx(_hx_calib->getBandwidthIdx());
    QDataStream stream(device_reply.data);
    prepareStream(stream);
    // Channel 0 is the BASIC (S11) range, channel 1 the THROUGH (S21) range.
    for (quint8 c = 0; c < 2; ++c) {
        qint64 status = 0;
        qint64 start = 0;
        qint64 stop = 0;
        qint64 points = 0;
        stream >> status >> start >> stop >> points;
        if (quint64(status) == EMPTY_SLOT) {
            // Nothing to take from the slot: the read fails, and the calibration in force stays.
            endSequence(EOutcome::Failed, qtTrId("wb_err_device_empty_calib_slot").arg(sequenceSlot()));
            return;
        }
        const auto type = c == 0 ? EHXCalibrationType::BASIC : EHXCalibrationType::THROUGH;
        const QString type_text = EnumPrinter::toString(type);
        // A zero status marks a channel without its own data: its terms come from the factory
        // record and its type is not added. In the factory read itself target and factory are the
        // same record, so nothing is copied.
        if (status == 0) {
            ZCore::Utility::logLine(
                tag(), QtWarningMsg,
                QStringLiteral(">> detected empty channel: %1. It'll be replaced from the factory calib")
                    .arg(type_text));
            if (factory() && factory() != data)
                data->copyTerms(*factory(), type);
            continue;
        }
        // The arrays hold at most their capacity, and a range does not run downwards.
        if (!isUsableRange(start, stop, points, HXCalibData::POINTS_CAPACITY)) {
            failRead(QStringLiteral(">> refused calib range for: %1, start = %2, stop = %3, points = %4")
                         .arg(type_text)
                         .arg(start)
                         .arg(stop)
                         .arg(points));
            return;
        }
        // Added only for a channel that passed the checks, so an empty channel never reports its
        // type.
        data->addCalibrationType(type);
        ZCore::Utility::logLine(
            tag(), QtInfoMsg,
            QStringLiteral(">> got calib range for: %1, start = %2, stop = %3, points = %4")
                .arg(type_text)
                .arg(quint64(start))
                .arg(quint64(stop))
                .arg(quint64(points)));
        data->getRange(c).setRange(quint64(start), quint64(stop), quint16(points & 0xFFFF));
    }
    // Slot 0 is the factory read and leaves the record's preset slot unchanged.
    if (sequenceSlot() != 0)
        data->setPresetSlot(sequenceSlot());
    // The VCO tables come next; the data batches start only once they are filled.
    tryRequestCalibVCOPart();
}

void HXCalibTransfer::tryRequestCalibVCOPart()
{
    ZCore::Utility::logLine(tag(), QtDebugMsg,
                            QStringLiteral(">> [TRACE] tryRequestCalibVCOPart called at ") + now());
    HXCalibData* data = target();
    if (!data)
        return;
    // Filled tables go straight on to the data batches; this is also how the VCO loop ends after
    // its last chunk.
    if (data->getVCO().isFilled()) {
        requestNextCalibDataParts();
        return;
    }
    // The chunk is taken when the queue sends the command, not here, so the bounds sent are the
    // filled count at that moment.
    enqueue(CMD_VCO, [this](const ZData::TCommandHeader& header) { requestCalibVCOPart(header); });
    ZCore::Utility::logLine(tag(), QtDebugMsg,
                            QStringLiteral(">> [TRACE] tryRequestCalibVCOPart finished at ") + now());
}

void HXCalibTransfer::requestCalibVCOPart(const ZData::TCommandHeader& header)
{
    HXCalibData* data = target();
    quint16 start = 0;
    quint16 count = 0;
    // takeNextChunk advances the filled count at send time; with no record the request asks for
    // zero entries from zero.
    if (data)
        data->getVCO().takeNextChunk(start, count, VCO_CHUNK);
    QByteArray payload;
    QDataStream stream(&payload, QIODevice::WriteOnly);
    prepareStream(stream);
    // Sent as signed 16-bit values; VCO_CHUNK and the table capacity both fit below 32768.
    stream << qint16(start) << qint16(count);
    MDevice::instance().sendRequest(header.cmd, payload, header.arg);
}

void HXCalibTransfer::slotProcessCalibVCO(ZData::TDeviceReply device_reply)
{
    ZCore::Utility::logLine(tag(), QtDebugMsg,
                            QStringLiteral(">> [TRACE] slotProcessCalibVCO called at ") + now());
    HXCalibData* data = target();
    if (!data || !isReading())
        return;
    QDataStream stream(device_reply.data);
    prepareStream(stream);
    qint16 start = 0;
    qint16 count = 0;
    stream >> start >> count;
    // Sizes are checked against the head before any entry is read: two bytes per entry, one signed
    // byte for each table. Example: count 2037 needs 4 + 4074 = 4078 bytes.
    const bool complete = device_reply.data.size() >= VCO_HEAD_BYTES && start >= 0 && count >= 0 &&
                          device_reply.data.size() >= VCO_HEAD_BYTES + 2 * int(count);
    if (!complete) {
        failRead(QStringLiteral(">> refused VCO reply: start %1, count %2 in %3 bytes")
                     .arg(start)
                     .arg(count)
                     .arg(device_reply.data.size()));
        return;
    }
    // The reply's own start and count place the block; readChunk refuses a block that runs past
    // the tables.
    data->getVCO().readChunk(stream, quint16(start), quint16(count));
    // Loops: the next chunk, or on to the data once isFilled holds.
    tryRequestCalibVCOPart();
}

void HXCalibTransfer::requestNextCalibDataParts()
{
    HXCalibData* data = target();
    if (!data)
        return;
    // Reset before queuing: requestCalibDataPart counts the requests of the new batch.
    _pending_data_replies = 0;
    // Each unfilled channel asks for its next chunk, so both channels can share one batch.
    for (quint8 c = 0; c < 2; ++c)
        if (!data->getRange(c).isFilled())
            requestCalibDataPart(c);
    // Nothing queued means no channel had a chunk left: the read is done.
    if (_pending_data_replies == 0)
        endSequence(EOutcome::Done);
}

void HXCalibTransfer::requestCalibDataPart(quint8 channel)
{
    HXCalibData* data = target();
    quint16 start = 0;
    quint16 count = 0;
    // Advances the channel's filled count; a channel with nothing left yields count 0 and no
    // request.
    data->takeNextChunk(channel, start, count, DATA_CHUNK);
    if (count == 0)
        return;
    // Kept so each reply can be matched to exactly this batch.
    _batch_start[channel] = start;
    _batch_count[channel] = count;
    // Channel 0 reads three term arrays and channel 1 one; each array is requested on its own with
    // the same start and count.
    const QList<qint16> arrays = channel == 0 ? QList<qint16>{0, 1, 2} : QList<qint16>{3};
    for (const qint16 array : arrays) {
        enqueue(CMD_DATA, [start, count, array](const ZData::TCommandHeader& header) {
            QByteArray payload;
            QDataStream stream(&payload, QIODevice::WriteOnly);
            prepareStream(stream);
            stream << qint16(start) << qint16(count) << array;
            MDevice::instance().sendRequest(header.cmd, payload, header.arg);
        });
        // One expected reply per queued array: 3 for channel 0 and 1 for channel 1, so up to 4 per
        // batch.
        ++_pending_data_replies;
    }
    ZCore::Utility::logLine(tag(), QtDebugMsg,
                            QStringLiteral(">> [TRACE] requestCalibDataPart finished at ") + now());
}

void HXCalibTransfer::slotProcessCalibData(ZData::TDeviceReply device_reply)
{
    HXCalibData* data = target();
    // A data reply arriving with no batch pending is dropped without failing the read.
    if (!data || !isReading() || _pending_data_replies <= 0)
        return;
    QDataStream stream(device_reply.data);
    prepareStream(stream);
    float start_f = 0.0f;
    float count_f = 0.0f;
    // Start and count arrive as floats in this reply, unlike the integer VCO head.
    stream >> start_f >> count_f;
    // The header's argument names the term array; only its low byte is used.
    const quint8 array = quint8(device_reply.header.arg & 0xFF);
    // Whole numbers within the arrays, and as many values as the reply says it carries.
    const bool sane = std::isfinite(start_f) && std::isfinite(count_f) && start_f >= 0.0f &&
                      count_f >= 0.0f && start_f <= float(HXCalibData::POINTS_CAPACITY) &&
                      count_f <= float(HXCalibData::POINTS_CAPACITY);
    // Converted only when sane; otherwise zero, and the reply is refused below anyway.
    const auto start = sane ? quint16(start_f) : quint16(0);
    const auto count = sane ? quint16(count_f) : quint16(0);
    // The block asked for and no other: a shorter or shifted one would leave terms at zero.
    const quint8 channel = array == 3 ? 1 : 0;
    // Truncation is caught by the float comparison: 10.5 becomes 10, float(10) differs from 10.5,
    // and the reply is refused.
    const bool asked = array <= 3 && float(start) == start_f && float(count) == count_f &&
                       start == _batch_start[channel] && count == _batch_count[channel];
    // Eight bytes per value after the 8-byte head: count 508 needs 8 + 4064 = 4072 bytes.
    if (!sane || !asked || device_reply.data.size() < DATA_HEAD_BYTES + 8 * int(count) ||
        !data->fillTermArray(stream, start, count, array)) {
        failRead(QStringLiteral(">> refused calib data reply: start %1, count %2 in %3 bytes")
                     .arg(double(start_f))
                     .arg(double(count_f))
                     .arg(device_reply.data.size()));
        return;
    }
    // Every queued request of the batch answered: the next batch, or the end.
    if (--_pending_data_replies == 0)
        requestNextCalibDataParts();
}

// The reason goes only to the log; the sequence ends as failed, which sequenceEnded then reports.
void HXCalibTransfer::failRead(const QString& reason)
{
    ZCore::Utility::logLine(tag(), QtWarningMsg, reason);
    endSequence(EOutcome::Failed);
}

void HXCalibTransfer::sequenceEnded(ESequence, EOutcome outcome)
{
    if (outcome == EOutcome::Cancelled)
        ZCore::Utility::logLine(tag(), QtWarningMsg, QStringLiteral(">> calib read cancelled"));
    // Cleared on every end, so a late data reply fails the pending check and is ignored.
    _pending_data_replies = 0;
    // Emitted for done, failed and cancelled alike; the service tells them apart through
    // isLastReadFailed and its cancel check.
    emit signalFinishedRequestCalibData();
}

} // namespace ZData::HX::CAL
