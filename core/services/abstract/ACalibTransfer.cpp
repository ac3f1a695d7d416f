#include "core/services/abstract/ACalibTransfer.h"

#include "core/common/Utility.h"
#include "core/managers/MDevice.h"
#include "core/managers/dm/CommandQueue.h"

#include <QTimer>

namespace ZData::Abstract {

using ZData::DM::CommandQueue;
using ZData::DM::CommandQueueElem;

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

void ACalibTransfer::enqueue(quint16 command, quint16 argument, CommandQueueElem::Sender sender)
{
    // The element may reach the head after this transfer is gone; it then sends nothing and gives the
    // queue back at once.
    QPointer<ACalibTransfer> self(this);
    CommandQueue::instance().enqueueWithHandler(
        command,
        [self, sender](const ZData::TCommandHeader& header) {
            CommandQueueElem* element = CommandQueue::instance().currentProcess();
            if (!self) {
                if (element)
                    QTimer::singleShot(0, element, [element] { emit element->signalFinishedWork(true); });
                return;
            }
            self->_request_elem = element;
            self->_awaiting_reply = true;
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
    const quint16 cmd = device_reply.header.cmd;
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
    processReply(device_reply);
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
