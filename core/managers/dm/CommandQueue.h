#pragma once

#include "core/common/IInitializable.h"
#include "core/common/TSingleton.h"
#include "core/managers/dm/CommandQueueElem.h"

#include <QList>
#include <QObject>

namespace ZData::DM {

// The ordered list of every command for the instrument and the server. Only the head is in
// progress; it stays there until its work is reported finished, then the next one starts.
class CommandQueue : public QObject, public ZCore::TSingleton<CommandQueue>, public ZCore::IInitializable {
    Q_OBJECT
    friend class ZCore::TSingleton<CommandQueue>;

public:
    using Sender = CommandQueueElem::Sender;

    ~CommandQueue() override;

    QString tag() const override;
    bool init() override;

    // to_front puts the command right behind the element in progress.
    void enqueue(const ZData::TCommandHeader& header, Sender sender, bool to_front);
    void enqueueHeader(const ZData::TCommandHeader& header, bool to_front);
    void enqueueWithHandler(uint16_t command, Sender sender, uint16_t argument, bool to_front);
    void enqueueCommand(uint16_t command, bool to_front);
    // Marks the element as a server command whatever its code.
    void enqueueServerCommand(uint16_t command, bool to_front);

    bool isEmpty() const;
    // The element in progress; nullptr when the queue is empty.
    CommandQueueElem* currentProcess() const;
    // Deletes every element without reporting any of them finished.
    void clear();

signals:
    void signalPushedNewCommand();
    void signalGotCommand(CommandQueueElem* current_process);
    void signalBecameEmpty();

public slots:
    // Reached through the head's signalFinishedWork; a finish from any other element is ignored.
    void slotStep(bool is_process_finished);

private:
    CommandQueue();

    void insert(const ZData::TCommandHeader& header, Sender sender, bool is_server_command, bool to_front);

    QList<CommandQueueElem*> _queue;
};

} // namespace ZData::DM
