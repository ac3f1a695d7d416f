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
// for the end of the slice in flight.
class ASQueuedDataScan : public ASDataScan {
    Q_OBJECT

public:
    bool unloadConnections() override;

    // Queues the next scan request, unless the mode or the pause keeps it back.
    virtual void enqueueRequestScan() = 0;

signals:
    void signalProcessedScanRange();
    void signalChangedUseCWMode(bool cw_mode_enabled);

public slots:
    void slotProcessDeviceReply(ZData::DM::CommandQueueElem* current_process,
                                ZData::TDeviceReply device_reply);
    void slotSystemStop();

protected:
    // scope: the qualified class name the life-cycle lines carry.
    explicit ASQueuedDataScan(const char* scope);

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
    // service be gone by then, the element is finished at once instead.
    void enqueueRequest(quint16 cmd, std::function<void(const ZData::TCommandHeader&)> sender);
    // Finishes the element later from the event loop, when it is still the head of the queue by then; an
    // element already being finished is not finished twice.
    void finishHeadElement(const QPointer<ZData::DM::CommandQueueElem>& element);
    // The reply is not used: its slice is asked for again (when running).
    void dropReply();
    // Runs rewind after the reply in flight (at once when paused), which pauses the service; the loop then
    // announces signalFinishedIteration.
    void rewindAfterIterationWith(std::function<void()> rewind);
    // Runs the handler once, at the next emission of the signal of this service.
    void connectOnce(void (ASDataScan::*signal)(), std::function<void()> handler);
    // A step still waiting belongs to the link and the load it was asked in.
    void dropPendingSteps();

    QList<QMetaObject::Connection> _connections;

private:
    QByteArray _scope;
    std::vector<std::shared_ptr<QMetaObject::Connection>> _pending_steps;
    QPointer<ZData::DM::CommandQueueElem> _finishing;
};

} // namespace ZData::Abstract
