#pragma once

#include "core/common/ISettingsRestorable.h"
#include "core/common/TFrequency.h"
#include "core/managers/dm/CommandQueueElem.h"
#include "core/managers/dm/TDeviceReply.h"
#include "core/services/abstract/ASDataScan.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

namespace ZData::DS {
class ARangeSliced;
}

namespace ZData::Abstract {

// The request loop the measuring modes' data scan services share: requests go through the command queue
// guarded against the service going away, replies are handled from the event loop with their queue element
// guarded, a reply whose request was cancelled is dropped and its slice asked for again, and a rewind waits
// for the end of the slice in flight. An end of an iteration serves every operation waiting for one: the
// steps that end an iteration (rewinds, a system stop) asked before it and not run yet go with it, each
// running its own reset, however the end came (a step at a reply, or one run at once while paused); a step
// left behind would pause a later pass with nobody waiting. A request remembers the state it was asked in
// (its stamp); a reply to a request of an earlier state is dropped. The next request goes out before a
// reply's points are announced, except while something decides what comes next (a step waiting for the end of
// the iteration, or at the end of a pass the calibration being measured): then it goes out after the loop's
// signals, so that a pause set there holds.
class ASQueuedDataScan : public ASDataScan {
    Q_OBJECT

public:
    // A step waiting for the end of the iteration; 0 names none.
    using StepId = quint64;

    bool unloadConnections() override;

    // Queues the next scan request, unless the mode or the pause keeps it back.
    virtual void enqueueRequestScan() = 0;
    // Takes the waiting step back before it runs; one that has run or was dropped is ignored.
    void dropPendingStep(StepId step);
    // A step that ends the iteration waits for the end of the slice in flight.
    bool isIterationEndPending() const;

signals:
    void signalProcessedScanRange();
    void signalChangedUseCWMode(bool cw_mode_enabled);

public slots:
    void slotProcessDeviceReply(ZData::DM::CommandQueueElem* current_process,
                                ZData::TDeviceReply device_reply);
    void slotSystemStop();

protected:
    // The state a request was asked in: the service's generation (layout, class) and its range's (grid,
    // pass).
    struct TRequestStamp {
        quint64 service = 0;
        quint32 range = 0;
    };

    // scope: the qualified class name the life-cycle lines carry.
    explicit ASQueuedDataScan(const char* scope);

    // A change that makes every request out ask for something no longer wanted (layout, class).
    void bumpGeneration() { ++_generation; }
    // Compared around requestNextBeforeAnnouncing: finishing the reply's element may run a disconnect
    // queued in front, which ends the link and resets the service before the reply's points are announced.
    quint64 generation() const { return _generation; }
    TRequestStamp stampOf(const ZData::DS::ARangeSliced* range) const;
    // The service's generation is the same and the range has not restarted since.
    bool isCurrent(const TRequestStamp& stamp, const ZData::DS::ARangeSliced* range) const;
    // A scan request is sent and its reply has not come yet.
    virtual bool isScanRequestOut() const = 0;
    // A calibration standard or through is being measured: the end of its pass may pause the scan.
    virtual bool isMeasuringCalibration() const = 0;

    // The range whose slice the request in flight asked for; null while unloaded.
    virtual ZData::DS::ARangeSliced* requestRange() const = 0;
    // The reply handler, run later from the event loop like a queued connection, with the element guarded:
    // the queue may finish or clear it before then.
    virtual void handleDeviceReply(const QPointer<ZData::DM::CommandQueueElem>& current_process,
                                   const ZData::TDeviceReply& device_reply) = 0;

    QByteArray scoped(const char* step) const;
    static quint64 wholeHz(const ZCore::TFrequency& frequency);
    static const char* flag(bool value);

    // Adds the connection of the device manager's replies to handleDeviceReply.
    void connectDeviceReplies();
    // Adds the connections of the settings manager's requests to the service's own settings operations.
    void connectSettingsRequests(ZCore::ISettingsRestorable* restorable);
    // Queues a request of the command; the sender runs when it reaches the head of the queue. Should this
    // service be gone by then, the element is finished at once instead. to_front: right behind the element
    // in progress.
    void enqueueRequest(quint16 cmd, std::function<void(const ZData::TCommandHeader&)> sender,
                        bool to_front = false);
    // Finishes the element later from the event loop, when it is still the head of the queue by then; an
    // element already being finished is not finished twice.
    void finishHeadElement(const QPointer<ZData::DM::CommandQueueElem>& element);
    // The reply is not used: its slice is asked for again (when running). revert false: the range restarted
    // since the request, its pass starts at its first slice anyway.
    void dropReply(bool revert = true);
    // Queues the scan request, at most one; the sender runs when it reaches the head of the queue, and sends
    // nothing when the service was paused or unloaded meanwhile.
    void enqueueScanRequest(quint16 cmd, std::function<void(const ZData::TCommandHeader&)> sender);
    // Once a reply's points are stored: queues the next scan request and finishes the reply's element now,
    // so that the request goes out before the points are announced and drawn. own_element: the reply's
    // element asked for this service's request. ends_pass: the stored slice is the last of its pass. False
    // when the loop may not go on from here: paused, a step waits for the end of the iteration (a rewind,
    // a mode change), or the pass ends while a calibration is measured (its end pauses the scan); the
    // caller then requests after the loop's signals.
    bool requestNextBeforeAnnouncing(bool own_element, bool ends_pass);
    // After the loop's signals, the service still running: queues the next scan request and finishes the
    // reply's element now, so that the request still goes out before the points are drawn.
    void requestNextAfterAnnouncing(bool own_element);
    // The queue element of the reply being handled; null outside a reply's handling.
    ZData::DM::CommandQueueElem* replyElement() const { return _reply_elem.data(); }
    // Clears the queued flag (the queue went with the link or the unload).
    void forgetQueuedRequest() { _request_queued = false; }
    bool isScanRequestQueued() const { return _request_queued; }
    // Runs end_step (a rewind, a system stop: it pauses the service) after the reply in flight, and the loop
    // then announces signalFinishedIteration; when paused, the step runs and the end is announced at once.
    // The step left waiting, 0 when it ran at once.
    StepId endIterationAfterSlice(std::function<void()> end_step);
    // Runs the handler once, at the next emission of the signal of this service. For a step that ends the
    // iteration use endIterationAfterSlice.
    StepId connectOnce(void (ASDataScan::*signal)(), std::function<void()> handler);
    // A step still waiting belongs to the link and the load it was asked in.
    void dropPendingSteps();
    // The steps that end an iteration, asked before it and still waiting, run first.
    void announceFinishedIteration() override;

    QList<QMetaObject::Connection> _connections;
    // A scan request is in the command queue and its sender has not run yet.
    bool _request_queued = false;

private:
    // Queues the next scan request and, when it is queued or out, finishes the reply's element now.
    bool requestNextNow(bool own_element);
    // Runs handleDeviceReply with the reply's element known to the helpers.
    void handleReplyOf(const QPointer<ZData::DM::CommandQueueElem>& element,
                       const ZData::TDeviceReply& device_reply);

    struct TPendingStep {
        StepId id = 0;
        std::shared_ptr<QMetaObject::Connection> connection;
        // Set for a step that ends the iteration: what it does when another end comes first.
        std::function<void()> end_step;
    };

    StepId addPendingStep(void (ASDataScan::*signal)(), std::function<void()> handler,
                          std::function<void()> end_step);
    void erasePendingStep(StepId step);
    // Runs the steps that end an iteration asked so far, in the order they were asked; those asked
    // meanwhile wait for the next end.
    void settleIterationEnds();

    QByteArray _scope;
    std::vector<TPendingStep> _pending_steps;
    StepId _last_step = 0;
    QPointer<ZData::DM::CommandQueueElem> _finishing;
    QPointer<ZData::DM::CommandQueueElem> _reply_elem;
    quint64 _generation = 0;
};

} // namespace ZData::Abstract
