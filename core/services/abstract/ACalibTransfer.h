#pragma once

#include "core/common/ITaggable.h"
#include "core/managers/dm/CommandQueueElem.h"
#include "core/managers/dm/TDeviceReply.h"

#include <QDataStream>
#include <QObject>
#include <QPointer>
#include <functional>

namespace ZData::Abstract {

// Moves a calibration between the application and a slot of the instrument over the command queue.
// What every mode's transfer shares: its requests go to the end of the queue, each reply of its own
// commands is handled from the event loop, and only the queue element of its own request awaiting
// that reply is finished, once. Replies of other codes, or without a request of this transfer, are
// left alone.
// One sequence (a read, a send, a send of the active VCO tables) runs at a time, on the slot fixed when
// it began; it announces its start and ends in exactly one outcome. A second one is refused with a
// message, a lost link cancels the one in progress, and the instrument's refusal of one of its
// commands fails it.
class ACalibTransfer : public QObject, public ZCore::ITaggable {
    Q_OBJECT
    Q_INTERFACES(ZCore::ITaggable)

public:
    enum class ESequence { None, Read, Send, ActiveVco };
    enum class EOutcome { Done, Failed, Cancelled };

    ~ACalibTransfer() override;

    // Requests and replies: little-endian, single-precision floats.
    static void prepareStream(QDataStream& stream);
    // A calibration range the instrument reports that a record can be read into: start not negative
    // and not above stop, 1 to capacity points. Start equal to stop is a calibration at one frequency.
    static bool isUsableRange(qint64 start, qint64 stop, qint64 points, qint64 capacity);

    bool isBusy() const { return _sequence != ESequence::None; }
    ESequence sequence() const { return _sequence; }
    // What the last sequence that ended did.
    ESequence lastSequence() const { return _last_sequence; }
    // The slot of the sequence in progress, else of the last one.
    quint16 sequenceSlot() const { return _slot; }
    // How the last sequence ended; a start refused for its arguments counts as failed.
    EOutcome lastOutcome() const { return _outcome; }

    // Test seam: sequences start without an open link (the fuzz targets hand replies in themselves).
    static void setLinkRequired(bool required);

    // The link went away: the sequence in progress ends as cancelled, and replies still on their way
    // are not taken.
    void cancel();

signals:
    void signalSequenceStarted();
    // After the mode's own finished signal.
    void signalSequenceEnded(int outcome);

public slots:
    void slotProcessDeviceReply(ZData::DM::CommandQueueElem* current_process,
                                ZData::TDeviceReply device_reply);

protected:
    ACalibTransfer();

    // Whether cmd is one of the transfer's commands.
    virtual bool handlesCommand(quint16 cmd) const = 0;
    // Handles the reply of the transfer's own request; its queue element is finished afterwards.
    virtual void processReply(const ZData::TDeviceReply& device_reply) = 0;
    // The sequence has ended: the mode drops its state of it and emits its finished signal.
    virtual void sequenceEnded(ESequence sequence, EOutcome outcome) = 0;

    // Starts a sequence on the slot; false, after telling the user, while another one runs or no link is
    // open.
    bool beginSequence(ESequence sequence, quint16 slot);
    // Runs start once the sequence in progress has ended, unless a lost link cancelled it.
    void queueSequence(std::function<void()> start);
    // Ends the sequence in progress, once; a failed or cut send and a failed read are told to the user
    // with the text of their kind, or with text when it is given.
    void endSequence(EOutcome outcome, const QString& text = QString());
    // A start refused for its arguments, after telling the user: no sequence began.
    void refuseStart() { _outcome = EOutcome::Failed; }

    // Appends a command with the slot as its header argument; sender writes the request when the
    // element reaches the head. A request of a sequence that has ended is not sent.
    void enqueue(quint16 command, quint16 argument, ZData::DM::CommandQueueElem::Sender sender);
    // The request in flight is no longer awaited: a late reply is not taken.
    void forgetRequest();

private:
    void handleDeviceReply(const QPointer<ZData::DM::CommandQueueElem>& current_process,
                           const ZData::TDeviceReply& device_reply);
    bool isOwnElement(const ZData::DM::CommandQueueElem* element) const;
    void finishElement(const QPointer<ZData::DM::CommandQueueElem>& element);
    // The user's text for an outcome of a sequence; empty where only the log tells it.
    QString outcomeText(ESequence sequence, EOutcome outcome) const;
    void tell(const QString& text) const;

    // The queue element whose request this transfer sent last.
    QPointer<ZData::DM::CommandQueueElem> _request_elem;
    bool _awaiting_reply = false;
    QMetaObject::Connection _reply_connection;
    ESequence _sequence = ESequence::None;
    ESequence _last_sequence = ESequence::None;
    quint16 _slot = 0;
    EOutcome _outcome = EOutcome::Done;
    // Bumped by every start and end: requests queued by an earlier sequence are not sent.
    quint64 _generation = 0;
    std::function<void()> _queued;
};

} // namespace ZData::Abstract
