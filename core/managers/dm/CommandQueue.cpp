/*
 * Keeps commands in order and runs one at a time. Every enqueue form ends in insert, which starts
 * the element at once when the queue was idle. slotStep starts the head through its sender or,
 * when it has none, by emitting signalGotCommand; on the head's finish it deletes the head and
 * moves on. The queue owns its elements and deletes them in clear and in the destructor.
 */
#include "core/managers/dm/CommandQueue.h"

#include "core/common/Utility.h"
#include "core/managers/dm/EDeviceCommands.h"

#include <QDebug>
#include <utility>

namespace ZData::DM {

namespace {
// Device type put into the headers built here from a bare command code.
constexpr uint16_t NO_DEVICE_TYPE = 0xFFFF;

// The server pseudo-commands occupy one contiguous range of codes, so two comparisons find them.
bool isServerCode(uint16_t cmd)
{
    return cmd >= cmdCode(EDeviceCommands::S_GET_ACTUAL_VERSION) &&
           cmd <= cmdCode(EDeviceCommands::S_UPDATE_ACTUAL_VERSION);
}
} // namespace

CommandQueue::CommandQueue()
{
    qRegisterMetaType<CommandQueueElem*>();
}

CommandQueue::~CommandQueue()
{
    qDeleteAll(_queue);
}

QString CommandQueue::tag() const
{
    return QStringLiteral("CommandQueue");
}

bool CommandQueue::init()
{
    ZCore::Utility::logStep(tag(), "ZData::DM::CommandQueue::init");
    return true;
}

void CommandQueue::enqueue(const ZData::TCommandHeader& header, Sender sender, bool to_front)
{
    insert(header, std::move(sender), isServerCode(header.cmd), to_front);
}

void CommandQueue::enqueueHeader(const ZData::TCommandHeader& header, bool to_front)
{
    enqueue(header, Sender(), to_front);
}

void CommandQueue::enqueueWithHandler(uint16_t command, Sender sender, uint16_t argument, bool to_front)
{
    enqueue(ZData::TCommandHeader(command, NO_DEVICE_TYPE, argument, 0), std::move(sender), to_front);
}

void CommandQueue::enqueueCommand(uint16_t command, bool to_front)
{
    enqueue(ZData::TCommandHeader(command, NO_DEVICE_TYPE, 0, 0), Sender(), to_front);
}

void CommandQueue::enqueueServerCommand(uint16_t command, bool to_front)
{
    insert(ZData::TCommandHeader(command, NO_DEVICE_TYPE, 0, 0), Sender(), true, to_front);
}

void CommandQueue::insert(const ZData::TCommandHeader& header, Sender sender, bool is_server_command,
                          bool to_front)
{
    emit signalPushedNewCommand();
    auto* elem = new CommandQueueElem(header, std::move(sender), is_server_command);
    // Index 1 sits right behind the head, which is never displaced; with one element it is simply
    // the end.
    if (to_front && _queue.size() >= 2)
        _queue.insert(1, elem);
    else
        _queue.append(elem);
    // One element means the queue was idle, so it starts now; otherwise it waits for the head to
    // finish.
    if (_queue.size() == 1)
        slotStep(false);
}

bool CommandQueue::isEmpty() const
{
    return _queue.isEmpty();
}

CommandQueueElem* CommandQueue::currentProcess() const
{
    return _queue.isEmpty() ? nullptr : _queue.first();
}

void CommandQueue::clear()
{
    // The list is emptied before deleting, so anything run during deletion already sees an empty
    // queue.
    const QList<CommandQueueElem*> elems = std::exchange(_queue, {});
    qDeleteAll(elems);
    emit signalBecameEmpty();
}

void CommandQueue::slotStep(bool is_process_finished)
{
    if (is_process_finished) {
        // Only the head can be finished, and only once: a late or repeated finish is dropped.
        CommandQueueElem* head = currentProcess();
        if (!head || sender() != head) {
            ZCore::Utility::logLine(tag(), QtWarningMsg,
                                    QStringLiteral(">> ignored finish of a command that is not in progress"));
            return;
        }
        _queue.removeFirst();
        disconnect(head, &CommandQueueElem::signalFinishedWork, this, &CommandQueue::slotStep);
        delete head;
    }

    if (_queue.isEmpty()) {
        emit signalBecameEmpty();
        return;
    }

    CommandQueueElem* head = _queue.first();
    connect(head, &CommandQueueElem::signalFinishedWork, this, &CommandQueue::slotStep,
            Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection));
    if (head->hasSender()) {
        // The sender may finish the head, and so delete it, before it returns.
        const Sender send = head->sender();
        const ZData::TCommandHeader header = head->header;
        send(header);
    } else {
        ZCore::Utility::logLine(tag(), QtDebugMsg, QStringLiteral(">> CQ emit signalGotCommand"));
        emit signalGotCommand(head);
    }
}

} // namespace ZData::DM
