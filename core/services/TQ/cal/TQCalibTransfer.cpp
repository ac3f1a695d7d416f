/*
 * Runs reflectometer calibration transfers as a chain of queued device commands. Each reply
 * handler checks the reply against what was asked, stores it in the sequence's own record and
 * enqueues the next request. The record's filled counts and reply counters are the only progress
 * kept between replies. processReply routes each handled command code to its slot, and
 * sequenceEnded hands a completed read's record to its target. Request payloads are built only
 * when the queue sends them, from values captured when they were enqueued.
 */
#include "core/services/TQ/cal/TQCalibTransfer.h"

#include "core/common/DeferredBox.h"
#include "core/common/Utility.h"
#include "core/common/ZAssert.h"
#include "core/managers/MDevice.h"
#include "core/managers/dm/EDeviceCommands.h"
#include "core/services/TQ/cal/ITQCalibHost.h"
#include "core/services/TQ/cal/TQCalibData.h"

#include <QDataStream>
#include <cmath>

namespace ZData::TQ::CAL {

using ZData::DM::CommandQueueElem;

namespace {

// processReply sends every code that is not one of the first five to the VCO acknowledgement, so
// it relies on handlesCommand having let only these seven through.
const quint16 CMD_READ_RANGE = cmdCode(EDeviceCommands::F_READ_CALIB_RANGE);
const quint16 CMD_READ_DATA = cmdCode(EDeviceCommands::F_READ_CALIB_DATA);
const quint16 CMD_READ_VCO = cmdCode(EDeviceCommands::F_READ_CALIB_VCO);
const quint16 CMD_WRITE_RANGE = cmdCode(EDeviceCommands::F_WRITE_CALIB_RANGE);
const quint16 CMD_WRITE_DATA = cmdCode(EDeviceCommands::F_WRITE_CALIB_DATA);
const quint16 CMD_WRITE_VCO = cmdCode(EDeviceCommands::F_WRITE_CALIB_VCO);
const quint16 CMD_ACTIVE_VCO = cmdCode(EDeviceCommands::F_SEND_ACTIVE_CALIB_VCO);

// Reply sizes. A range reply is three qint64 (start, stop, points), so 24 bytes. A data head is
// two floats, so 8 bytes. A VCO head is two qint16, so 4 bytes, followed by two qint8 per entry.
constexpr int RANGE_REPLY_BYTES = 24;
constexpr int DATA_HEAD_BYTES = 8;
constexpr int DATA_POINT_BYTES = 24;
constexpr int VCO_HEAD_BYTES = 4;
// The send puts the index 0, 1 or 2 on the wire, and this table turns that index into the OPEN,
// SHORT or LOAD code for writeTerms.
constexpr quint8 STANDARDS[] = {OPEN, SHORT, LOAD};

// A request whose payload is written when it reaches the head of the queue.
template <typename TWrite> CommandQueueElem::Sender payloadSender(TWrite write)
{
    // The lambda keeps its own copy of write and what write captured. The stream is prepared like
    // the reply streams, so requests and replies share the same stream settings.
    return [write](const ZData::TCommandHeader& header) {
        QByteArray payload;
        QDataStream stream(&payload, QIODevice::WriteOnly);
        ZData::Abstract::ACalibTransfer::prepareStream(stream);
        write(stream);
        MDevice::instance().sendRequest(header.cmd, payload, header.arg);
    };
}

// A read request's payload is the chunk as two qint16. For example, {501, 501} goes out as 501,
// 501.
CommandQueueElem::Sender chunkRequest(TTQChunk chunk)
{
    return payloadSender([chunk](QDataStream& out) { out << qint16(chunk.start) << qint16(chunk.count); });
}

} // namespace

TQCalibTransfer::TQCalibTransfer(ITQCalibHost* tq_calib) : _tq_calib(tq_calib)
{
    Z_ASSERT((tq_calib) != nullptr);
}

TQCalibTransfer::~TQCalibTransfer() = default;

TQCalibData* TQCalibTransfer::target() const
{
    if (_tq_calib == nullptr)
        return nullptr;
    // The slot of the running sequence decides the target: a user slot replaces the active record,
    // and slot 0 replaces the factory one.
    return sequenceSlot() > 0 ? _tq_calib->getCalibData() : _tq_calib->getFactoryCalibData();
}

TQCalibData* TQCalibTransfer::active() const
{
    return _tq_calib != nullptr ? _tq_calib->getCalibData() : nullptr;
}

bool TQCalibTransfer::handlesCommand(quint16 cmd) const
{
    return cmd == CMD_READ_RANGE || cmd == CMD_READ_DATA || cmd == CMD_READ_VCO || cmd == CMD_WRITE_RANGE ||
           cmd == CMD_WRITE_DATA || cmd == CMD_WRITE_VCO || cmd == CMD_ACTIVE_VCO;
}

void TQCalibTransfer::processReply(const ZData::TDeviceReply& device_reply)
{
    const quint16 cmd = device_reply.header.cmd;
    if (cmd == CMD_READ_RANGE)
        slotProcessCalibRange(device_reply);
    else if (cmd == CMD_READ_VCO)
        slotProcessCalibVCO(device_reply);
    else if (cmd == CMD_READ_DATA)
        slotProcessCalibData(device_reply);
    else if (cmd == CMD_WRITE_RANGE)
        slotSentCalibRange();
    else if (cmd == CMD_WRITE_DATA)
        slotSentCalibData();
    else
        slotSentCalibVCO(cmd == CMD_ACTIVE_VCO);
}

void TQCalibTransfer::sequenceEnded(ESequence sequence, EOutcome outcome)
{
    // The record is moved out first, so every ending leaves _record empty. Handlers that find it
    // null then ignore any further replies.
    std::unique_ptr<TQCalibData> record = std::move(_record);
    // Only a completed read copies into the target. A failed read, a send or an active VCO
    // sequence drops its record. An empty factory slot also ends Done, so a record holding only
    // the bandwidth index replaces the factory calibration.
    if (sequence == ESequence::Read && outcome == EOutcome::Done && record) {
        if (TQCalibData* data = target()) {
            // The kit the calibration in force was made with stays named.
            record->setStandardsFilePath(data->getStandardsFilePath());
            *data = *record;
        }
    }
    // Reads and the active VCO sequence both report through the request signal. Only a send emits
    // the send signal.
    if (sequence == ESequence::Send)
        emit signalFinishedSendCalibData();
    else
        emit signalFinishedRequestCalibData();
}

// ---- reading ----

void TQCalibTransfer::initRequestFactoryCalibData()
{
    ZCore::Utility::logStep(tag(), "ZData::TQ::CAL::TQCalibTransfer::initRequestFactoryCalibData");
    // Slot 0 makes target() the factory record.
    _preset = 0;
    initRequestCalibData();
}

void TQCalibTransfer::initRequestCalibData()
{
    ZCore::Utility::logLine(tag(), QtInfoMsg,
                            QStringLiteral(">> requesting calib data from preset: %1").arg(_preset));
    // When beginSequence refuses, no record is created and no signal is emitted.
    if (_tq_calib == nullptr || !beginSequence(ESequence::Read, _preset))
        return;
    // The read fills a fresh record, so the calibration in force is not touched before
    // sequenceEnded.
    _record = std::make_unique<TQCalibData>();
    emit signalInitRequestCalibData();
    // The range request carries no payload, only its header.
    enqueue(CMD_READ_RANGE, sequenceSlot(),
            [](const ZData::TCommandHeader& header) { MDevice::instance().sendHeaderRequest(header); });
}

void TQCalibTransfer::slotProcessCalibRange(ZData::TDeviceReply device_reply)
{
    TQCalibData* data = _record.get();
    if (data == nullptr || sequence() != ESequence::Read)
        return;
    // Fewer than 24 bytes cannot hold the three qint64 values.
    if (device_reply.data.size() < RANGE_REPLY_BYTES) {
        failRead(QStringLiteral(">> refused calib range reply of %1 bytes").arg(device_reply.data.size()));
        return;
    }
    data->setBandwidthIdx(_tq_calib->getBandwidthIdx());
    QDataStream stream(device_reply.data);
    prepareStream(stream);
    qint64 start = 0;
    qint64 stop = 0;
    qint64 points = 0;
    stream >> start >> stop >> points;
    const quint16 slot = sequenceSlot();
    if (points == 0) {
        if (slot > 0) {
            // Nothing to take from the slot: the calibration in force stays.
            endSequence(EOutcome::Failed, qtTrId("wb_err_device_empty_calib_slot").arg(slot));
        } else {
            // Without a factory calibration the sweep goes on uncorrected instead of waiting for good.
            ZCore::Utility::logLine(tag(), QtWarningMsg,
                                    QStringLiteral(">> the factory slot holds no calibration"));
            endSequence(EOutcome::Done);
        }
        return;
    }
    // The arrays hold at most their capacity, and a range does not run downwards.
    if (!isUsableRange(start, stop, points, TQCalibData::POINTS_CAPACITY)) {
        failRead(QStringLiteral(">> refused calib range: start = %1, stop = %2, points = %3")
                     .arg(start)
                     .arg(stop)
                     .arg(points));
        return;
    }
    // Only a read that found points marks the record FULL, which is the only type
    // initSendCalibData accepts.
    data->addCalibrationType(FULL);
    ZCore::Utility::logLine(tag(), QtInfoMsg,
                            QStringLiteral(">> got calib range: start = %1, stop = %2, points = %3")
                                .arg(start)
                                .arg(stop)
                                .arg(points));
    data->getRange().setRange(quint64(start), quint64(stop), quint16(points));
    // Slot 0 leaves the record's preset slot unset.
    if (slot > 0)
        data->setPresetSlot(slot);
    // The VCO tables are read first. tryRequestCalibVCOPart moves on to the data once they are
    // full.
    tryRequestCalibVCOPart();
}

void TQCalibTransfer::tryRequestCalibVCOPart()
{
    TQCalibData* data = _record.get();
    if (data == nullptr)
        return;
    // Chunks of 501 entries take seven requests: {0, 501} up to {3006, 251}, which reaches 3257.
    // The next call then moves on to the data.
    if (data->getVCO().isFilled()) {
        requestCalibDataPart();
        return;
    }
    // _asked is set before the request, so the reply can be matched against exactly this chunk.
    _asked = data->getVCO().nextChunk(READ_VCO_CHUNK);
    enqueue(CMD_READ_VCO, sequenceSlot(), chunkRequest(_asked));
}

void TQCalibTransfer::slotProcessCalibVCO(ZData::TDeviceReply device_reply)
{
    TQCalibData* data = _record.get();
    if (data == nullptr || sequence() != ESequence::Read)
        return;
    QDataStream stream(device_reply.data);
    prepareStream(stream);
    qint16 start = 0;
    qint16 count = 0;
    stream >> start >> count;
    // The chunk asked for and no other: a shifted or shorter one would leave entries unread.
    const bool asked = device_reply.data.size() >= VCO_HEAD_BYTES && start == qint16(_asked.start) &&
                       count == qint16(_asked.count) &&
                       device_reply.data.size() >= VCO_HEAD_BYTES + 2 * int(_asked.count);
    // On refusal, the partly filled record is dropped by sequenceEnded.
    if (!asked || !data->getVCO().readPairs(stream, _asked.start, _asked.count)) {
        failRead(QStringLiteral(">> refused calib VCO reply: start %1, count %2 in %3 bytes")
                     .arg(start)
                     .arg(count)
                     .arg(device_reply.data.size()));
        return;
    }
    tryRequestCalibVCOPart();
}

void TQCalibTransfer::requestCalibDataPart()
{
    TQCalibData* data = _record.get();
    if (data == nullptr)
        return;
    if (data->getRange().isFilled()) {
        // The tables just read become the instrument's active ones.
        ZCore::Utility::logStep(tag(), "ZData::TQ::CAL::TQCalibTransfer::initSendCalibActiveVCO");
        // Restarting the VCO filled count makes the same tables go out again from entry 0 as the
        // active ones.
        data->getVCO().resetFilledPoints();
        // The read ends in sendCalibVCOPart once the active tables have been acknowledged, not
        // here.
        sendCalibVCOPart(true);
        return;
    }
    _asked = data->nextChunk(READ_DATA_CHUNK);
    enqueue(CMD_READ_DATA, sequenceSlot(), chunkRequest(_asked));
}

void TQCalibTransfer::slotProcessCalibData(ZData::TDeviceReply device_reply)
{
    TQCalibData* data = _record.get();
    if (data == nullptr || sequence() != ESequence::Read)
        return;
    QDataStream stream(device_reply.data);
    prepareStream(stream);
    float start = 0.0f;
    float count = 0.0f;
    stream >> start >> count;
    // Whole numbers equal to the chunk asked for; the values fit the record, which readTerms checks.
    const bool asked = device_reply.data.size() >= DATA_HEAD_BYTES && std::isfinite(start) &&
                       std::isfinite(count) && start == float(_asked.start) && count == float(_asked.count) &&
                       device_reply.data.size() >= DATA_HEAD_BYTES + DATA_POINT_BYTES * int(_asked.count);
    if (!asked || !data->readTerms(stream, _asked.start, _asked.count)) {
        failRead(QStringLiteral(">> refused calib data reply: start %1, count %2 in %3 bytes")
                     .arg(double(start))
                     .arg(double(count))
                     .arg(device_reply.data.size()));
        return;
    }
    // One reply per chunk: the counter wraps on every reply.
    data->countReply(0);
    requestCalibDataPart();
}

bool TQCalibTransfer::initSendCalibActiveVCO()
{
    ZCore::Utility::logStep(tag(), "ZData::TQ::CAL::TQCalibTransfer::initSendCalibActiveVCO");
    // The queued call runs this method again later, so true here means deferred rather than
    // started.
    if (isBusy()) {
        // The tables of the calibration in force when the transfer in progress has ended.
        ZCore::Utility::logLine(tag(), QtInfoMsg,
                                QStringLiteral(">> the active VCO tables wait for the transfer in progress"));
        queueSequence([this] { initSendCalibActiveVCO(); });
        return true;
    }
    TQCalibData* data = active();
    if (data == nullptr || !beginSequence(ESequence::ActiveVco, _preset))
        return false;
    // A copy of the active record with only its VCO progress reset, since only the tables are
    // sent.
    _record = std::make_unique<TQCalibData>(*data);
    _record->getVCO().resetFilledPoints();
    _record->getVCO().resetReplyCounters();
    sendCalibVCOPart(true);
    return true;
}

void TQCalibTransfer::failRead(const QString& reason)
{
    ZCore::Utility::logLine(tag(), QtWarningMsg, reason);
    endSequence(EOutcome::Failed);
}

void TQCalibTransfer::finishRequestingCalibData()
{
    ZCore::Utility::logStep(tag(), "ZData::TQ::CAL::TQCalibTransfer::finishRequestingCalibData");
    // For a read, sequenceEnded then copies the record into the target. For the active VCO
    // sequence, it only emits.
    endSequence(EOutcome::Done);
}

// ---- sending ----

void TQCalibTransfer::initSendCalibData()
{
    TQCalibData* data = active();
    if (data == nullptr)
        return;
    // The factory slot is never written, and a slot takes only a whole calibration.
    if (_preset == 0 || data->getCalibrationType() != FULL) {
        ZCore::DeferredBox::warning(
            tag() + QStringLiteral(" >> ") +
            qtTrId("wb_err_calib_send_refused")
                .arg(_preset)
                .arg(EnumPrinter::toString(static_cast<ETQCalibrationType>(data->getCalibrationType()))));
        // The caller still receives signalFinishedSendCalibData, although no sequence began.
        refuseStart();
        emit signalFinishedSendCalibData();
        return;
    }
    // When beginSequence refuses, no copy is taken and no signal is emitted.
    if (!beginSequence(ESequence::Send, _preset))
        return;
    // A copy: the calibration in force may be replaced while the send runs.
    _record = std::make_unique<TQCalibData>(*data);
    // All progress is reset, so the send starts at point 0 and entry 0 whatever state the copied
    // record carried.
    _record->resetFilledPoints();
    _record->getVCO().resetFilledPoints();
    _record->resetReplyCounters();
    _record->getVCO().resetReplyCounters();
    ZCore::Utility::logLine(tag(), QtInfoMsg,
                            QStringLiteral(">> sending calib data to preset: %1").arg(sequenceSlot()));
    emit signalInitSendCalibData();
    const TScanRange& range = _record->getRange();
    const qint64 start = qint64(range.getStart());
    const qint64 stop = qint64(range.getStop());
    const qint64 points = range.getPoints();
    // The range goes out as three qint64, the layout the range reply is read with.
    enqueue(CMD_WRITE_RANGE, sequenceSlot(),
            payloadSender([start, stop, points](QDataStream& out) { out << start << stop << points; }));
}

void TQCalibTransfer::slotSentCalibRange()
{
    // A range acknowledgement outside a send is ignored.
    if (sequence() == ESequence::Send)
        sendCalibVCOPart(false);
}

void TQCalibTransfer::sendCalibVCOPart(bool active_vco)
{
    TQCalibData* data = _record.get();
    if (data == nullptr)
        return;
    TQCalibVCO& vco = data->getVCO();
    // The same routine serves a send and the active tables. active_vco picks the command and
    // decides whether a full table ends the sequence or moves on to the data.
    if (vco.isFilled()) {
        if (active_vco)
            finishRequestingCalibData();
        else
            finishSendingCalibData();
        return;
    }
    // Chunks of 1002 entries split 3257 into {0, 1002}, {1002, 1002}, {2004, 1002} and {3006,
    // 251}.
    const TTQChunk chunk = vco.nextChunk(WRITE_VCO_CHUNK);
    const quint16 cmd = active_vco ? CMD_ACTIVE_VCO : CMD_WRITE_VCO;
    // Each chunk goes out as two requests, one per table. Each payload is start, count and the
    // table, followed by its entries.
    for (qint8 table = 0; table < 2; ++table) {
        // Copied now: the queue may send the request after the record has changed or is gone.
        QByteArray entries;
        // This stream is left unprepared. The entries are single bytes, which byte order does not
        // affect.
        QDataStream copy(&entries, QIODevice::WriteOnly);
        vco.writeTable(copy, chunk.start, chunk.count, table);
        enqueue(cmd, sequenceSlot(), payloadSender([chunk, table, entries](QDataStream& out) {
                    out << qint16(chunk.start) << qint16(chunk.count) << table;
                    // writeRawData appends the bytes without the length prefix that streaming the
                    // QByteArray would add.
                    out.writeRawData(entries.constData(), entries.size());
                }));
    }
}

void TQCalibTransfer::slotSentCalibVCO(bool was_sending_active_vco)
{
    TQCalibData* data = _record.get();
    // An acknowledgement counts only when it matches the sequence: a VCO write reply only during a
    // send, and an active VCO reply only outside one.
    if (data == nullptr || (sequence() == ESequence::Send) == was_sending_active_vco)
        return;
    // Two replies per chunk, one per table.
    if (data->getVCO().countReply(1))
        sendCalibVCOPart(was_sending_active_vco);
}

void TQCalibTransfer::finishSendingCalibData()
{
    TQCalibData* data = _record.get();
    if (data == nullptr)
        return;
    // Once every point has been written, the send ends Done, and sequenceEnded only emits.
    if (data->getRange().isFilled()) {
        ZCore::Utility::logStep(tag(), "ZData::TQ::CAL::TQCalibTransfer::finishSendingCalibData");
        endSequence(EOutcome::Done);
        return;
    }
    // Each data chunk of up to 124 points goes out as three requests, one per standard. Each
    // payload is start, count and the standard's index, followed by its values.
    const TTQChunk chunk = data->nextChunk(WRITE_DATA_CHUNK);
    for (qint8 standard = 0; standard < 3; ++standard) {
        QByteArray values;
        QDataStream copy(&values, QIODevice::WriteOnly);
        // Unlike the VCO bytes, these values span several bytes each, so the copy uses the
        // prepared stream settings.
        prepareStream(copy);
        data->writeTerms(copy, chunk.start, chunk.count, STANDARDS[standard]);
        enqueue(CMD_WRITE_DATA, sequenceSlot(), payloadSender([chunk, standard, values](QDataStream& out) {
                    out << qint16(chunk.start) << qint16(chunk.count) << standard;
                    out.writeRawData(values.constData(), values.size());
                }));
    }
}

void TQCalibTransfer::slotSentCalibData()
{
    TQCalibData* data = _record.get();
    // Data acknowledgements outside a send are ignored.
    if (data == nullptr || sequence() != ESequence::Send)
        return;
    // Three replies per chunk, one per standard.
    if (data->countReply(1))
        finishSendingCalibData();
}

} // namespace ZData::TQ::CAL
