#pragma once

#include "core/managers/dm/TCommandHeader.h"

#include <QObject>
#include <functional>

namespace ZData::DM {

// One command of the command queue. The queue owns and deletes it; whoever completes the head's
// work emits signalFinishedWork(true). A receiver that gets an element through a queued connection
// or keeps it for a timer holds it in a QPointer: the element is gone once it was finished or the
// queue was cleared.
class CommandQueueElem : public QObject {
    Q_OBJECT

public:
    using Sender = std::function<void(const ZData::TCommandHeader&)>;

    CommandQueueElem(const ZData::TCommandHeader& header, Sender sender, bool is_server_command);
    ~CommandQueueElem() override;

    // Sends the command when the element reaches the head; may be empty.
    const Sender& sender() const { return _sender; }
    bool hasSender() const { return bool(_sender); }
    // Server pseudo-commands are finished when the server's reply arrives.
    bool isServerCommand() const { return _is_server_command; }
    // The element is own, or a resend of the last request written, which a reply of own's command
    // shows to have been own's: the device manager resends whatever went out last.
    static bool isOwnOrResend(const CommandQueueElem* element, const CommandQueueElem* own);

    ZData::TCommandHeader header;

signals:
    void signalFinishedWork(bool is_process_finished);

private:
    Sender _sender;
    bool _is_server_command = false;
};

} // namespace ZData::DM
