#include "core/services/abstract/ACalibTransfer.h"

#include "core/common/Logger.h"
#include "core/common/Utility.h"
#include "core/managers/MDevice.h"
#include "core/managers/MDeviceMessage.h"
#include "core/managers/dm/CommandQueue.h"
#include "core/managers/dm/EDeviceCommands.h"
#include "core/managers/dm/SerialPort.h"
#include "core/managers/dm/TcpLink.h"

#include <QDebug>
#include <QTimer>

namespace ZData::Abstract {

using ZData::DM::CommandQueue;
using ZData::DM::CommandQueueElem;

namespace {

const quint16 CMD_REFUSED = cmdCode(EDeviceCommands::E_UNDEFINED_COMMAND);
bool link_required = true;

const char* outcomeName(ACalibTransfer::EOutcome outcome)
{
    switch (outcome) {
    case ACalibTransfer::EOutcome::Done:
        return "done";
    case ACalibTransfer::EOutcome::Failed:
        return "failed";
    default:
        return "cancelled";
    }
}

} // namespace

ACalibTransfer::ACalibTransfer()
{
    qRegisterMetaType<ZData::TDeviceReply>("ZData::TDeviceReply");
    qRegisterMetaType<ZData::DM::CommandQueueElem*>("ZData::DM::CommandQueueElem*");
    // Handled later from the event loop, like a queued connection, with the element guarded: the queue
    // may finish or clear it before then.
    _reply_connection = connect(&MDevice::instance(), &MDevice::signalExternalProcessDeviceReply, this,
                                [this](CommandQueueElem* current_process, const ZData::TDeviceReply& reply) {
                                    const QPointer<CommandQueueElem> element(current_process);
                                    QMetaObject::invokeMethod(
                                        this, [this, element, reply] { handleDeviceReply(element, reply); },
                                        Qt::QueuedConnection);
                                });
    // A lost link ends what is in flight; nothing continues with replies after a reconnection.
    connect(&MDevice::instance(), &MDevice::signalLinkClosed, this, &ACalibTransfer::cancel);
}

ACalibTransfer::~ACalibTransfer()
{
    disconnect(_reply_connection);
}

void ACalibTransfer::prepareStream(QDataStream& stream)
{
    ZCore::Utility::setByteOrder(stream, QDataStream::LittleEndian);
    ZCore::Utility::useSinglePrecision(stream);
}

bool ACalibTransfer::isUsableRange(qint64 start, qint64 stop, qint64 points, qint64 capacity)
{
    return start >= 0 && start <= stop && points >= 1 && points <= capacity;
}

bool ACalibTransfer::beginSequence(ESequence sequence, quint16 slot)
{
    const char* refused = nullptr;
    if (isBusy()) {
        //% "A calibration transfer is in progress. Try again once it has ended."
        refused = QT_TRID_NOOP("wb_err_calib_transfer_busy");
    } else if (link_required && !DM::TcpLink::instance().isOpen() &&
               !DM::SerialPort::instance().port().isOpen()) {
        //% "No instrument is connected: the calibration cannot be transferred."
        refused = QT_TRID_NOOP("wb_err_calib_transfer_no_link");
    }
    if (refused) {
        ZCore::Utility::logLine(tag(), QtWarningMsg,
                                QStringLiteral(">> refused calib transfer of slot %1").arg(slot));
        tell(qtTrId(refused));
        return false;
    }
    _sequence = sequence;
    _slot = slot;
    ++_generation;
    emit signalSequenceStarted();
    return true;
}

void ACalibTransfer::setLinkRequired(bool required)
{
    link_required = required;
}

void ACalibTransfer::queueSequence(std::function<void()> start)
{
    _queued = std::move(start);
}

void ACalibTransfer::endSequence(EOutcome outcome, const QString& text)
{
    if (!isBusy())
        return;
    const ESequence sequence = std::exchange(_sequence, ESequence::None);
    _last_sequence = sequence;
    ++_generation;
    forgetRequest();
    _outcome = outcome;
    ZCore::Utility::logLine(
        tag(), outcome == EOutcome::Done ? QtInfoMsg : QtWarningMsg,
        QStringLiteral(">> calib transfer of slot %1 %2").arg(_slot).arg(outcomeName(outcome)));
    const QString shown = text.isEmpty() ? outcomeText(sequence, outcome) : text;
    if (!shown.isEmpty())
        tell(shown);
    sequenceEnded(sequence, outcome);
    emit signalSequenceEnded(int(outcome));
    std::function<void()> queued = std::exchange(_queued, {});
    // After a lost link the next start-up begins afresh.
    if (queued && outcome != EOutcome::Cancelled)
        queued();
}

void ACalibTransfer::tell(const QString& text) const
{
    // Modeless: this runs inside a reply, link or page handler, and a box must block none of them.
    const QString line = tag() + QStringLiteral(" >> ") + text;
    qWarning().noquote().nospace() << line;
    ZCore::Logger::showWarningModeless(line);
}

void ACalibTransfer::cancel()
{
    forgetRequest();
    endSequence(EOutcome::Cancelled);
}

QString ACalibTransfer::outcomeText(ESequence sequence, EOutcome outcome) const
{
    if (outcome == EOutcome::Done)
        return QString();
    switch (sequence) {
    case ESequence::Send:
        // What the slot holds now is neither the old calibration nor the new one.
        //% "The calibration in slot %1 is incomplete; upload again."
        return qtTrId(QT_TRID_NOOP("wb_err_calib_upload_incomplete")).arg(_slot);
    case ESequence::Read:
        // A read cut by a lost link goes with the link: the records are read again after the next
        // start-up.
        return outcome == EOutcome::Failed ? qtTrId("wb_err_device_calib_read_failed").arg(_slot) : QString();
    case ESequence::ActiveVco:
        //% "The instrument did not take the VCO tables of the calibration; load the calibration again."
        return outcome == EOutcome::Failed ? qtTrId(QT_TRID_NOOP("wb_err_calib_active_vco_failed"))
                                           : QString();
    default:
        return QString();
    }
}

void ACalibTransfer::enqueue(quint16 command, quint16 argument, CommandQueueElem::Sender sender)
{
    // The element may reach the head after this transfer is gone or its sequence has ended; it then
    // sends nothing and gives the queue back at once.
    QPointer<ACalibTransfer> self(this);
    const quint64 generation = _generation;
    CommandQueue::instance().enqueueWithHandler(
        command,
        [self, sender, generation](const ZData::TCommandHeader& header) {
            CommandQueueElem* element = CommandQueue::instance().currentProcess();
            if (!self || self->_generation != generation || !self->isBusy()) {
                if (element)
                    QTimer::singleShot(0, element, [element] { emit element->signalFinishedWork(true); });
                return;
            }
            self->_request_elem = element;
            self->_awaiting_reply = true;
            // The instrument refusing the request answers it: the sequence fails rather than the link.
            MDeviceMessage::instance().takeRefusalAsReply(header.cmd);
            sender(header);
        },
        argument, false);
}

void ACalibTransfer::forgetRequest()
{
    _awaiting_reply = false;
    _request_elem.clear();
}

void ACalibTransfer::slotProcessDeviceReply(ZData::DM::CommandQueueElem* current_process,
                                            ZData::TDeviceReply device_reply)
{
    handleDeviceReply(QPointer<CommandQueueElem>(current_process), device_reply);
}

bool ACalibTransfer::isOwnElement(const CommandQueueElem* element) const
{
    // A resend carries the last request written, which is ours only while ours awaits its reply.
    if (!_awaiting_reply)
        return false;
    return CommandQueueElem::isOwnOrResend(element, _request_elem.data());
}

void ACalibTransfer::handleDeviceReply(const QPointer<CommandQueueElem>& current_process,
                                       const ZData::TDeviceReply& device_reply)
{
    const bool refusal = device_reply.header.cmd == CMD_REFUSED;
    const quint16 cmd = refusal ? device_reply.header.arg : device_reply.header.cmd;
    if (!handlesCommand(cmd))
        return;
    // A reply whose element is gone (the queue was cleared) or belongs to someone else is not ours.
    if (!isOwnElement(current_process.data())) {
        ZCore::Utility::logLine(tag(), QtWarningMsg,
                                QStringLiteral(">> ignoring reply 0x%1 without its request").arg(cmd, 0, 16));
        return;
    }
    forgetRequest();
    // A class change served by an event loop inside the handling deletes this transfer.
    const QPointer<ACalibTransfer> self(this);
    if (refusal) {
        ZCore::Utility::logLine(tag(), QtWarningMsg,
                                QStringLiteral(">> the instrument refused command 0x%1").arg(cmd, 0, 16));
        endSequence(EOutcome::Failed);
    } else {
        processReply(device_reply);
    }
    if (self)
        finishElement(current_process);
}

void ACalibTransfer::finishElement(const QPointer<CommandQueueElem>& element)
{
    // Posted, so that the next command starts only after this reply has been handled.
    QTimer::singleShot(0, this, [element] {
        if (element && CommandQueue::instance().currentProcess() == element.data())
            emit element->signalFinishedWork(true);
    });
}

} // namespace ZData::Abstract
