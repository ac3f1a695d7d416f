#pragma once

#include "core/common/ITaggable.h"
#include "core/managers/dm/CommandQueueElem.h"
#include "core/managers/dm/TDeviceReply.h"

#include <QDataStream>
#include <QObject>
#include <QPointer>

namespace ZData::Abstract {

// Moves a calibration between the application and a slot of the instrument over the command queue.
// What every mode's transfer shares: its requests go to the end of the queue, each reply of its own
// commands is handled from the event loop, and only the queue element of its own request awaiting
// that reply is finished, once. Replies of other codes, or without a request of this transfer, are
// left alone.
class ACalibTransfer : public QObject, public ZCore::ITaggable {
    Q_OBJECT
    Q_INTERFACES(ZCore::ITaggable)

public:
    ~ACalibTransfer() override;

    // Requests and replies: little-endian, single-precision floats.
    static void prepareStream(QDataStream& stream);

public slots:
    void slotProcessDeviceReply(ZData::DM::CommandQueueElem* current_process,
                                ZData::TDeviceReply device_reply);

protected:
    ACalibTransfer();

    // Whether cmd is one of the transfer's commands.
    virtual bool handlesCommand(quint16 cmd) const = 0;
    // Handles the reply of the transfer's own request; its queue element is finished afterwards.
    virtual void processReply(const ZData::TDeviceReply& device_reply) = 0;

    // Appends a command with the slot as its header argument; sender writes the request when the
    // element reaches the head.
    void enqueue(quint16 command, quint16 argument, ZData::DM::CommandQueueElem::Sender sender);
    // The request in flight is no longer awaited: a late reply is not taken.
    void forgetRequest();

private:
    void handleDeviceReply(const QPointer<ZData::DM::CommandQueueElem>& current_process,
                           const ZData::TDeviceReply& device_reply);
    bool isOwnElement(const ZData::DM::CommandQueueElem* element) const;
    void finishElement(const QPointer<ZData::DM::CommandQueueElem>& element);

    // The queue element whose request this transfer sent last.
    QPointer<ZData::DM::CommandQueueElem> _request_elem;
    bool _awaiting_reply = false;
    QMetaObject::Connection _reply_connection;
};

} // namespace ZData::Abstract
