#include "core/services/abstract/ASQueuedDataScan.h"

#include "core/managers/MDevice.h"
#include "core/managers/MSettings.h"
#include "core/managers/dm/CommandQueue.h"
#include "core/services/abstract/ds/ARangeSliced.h"

#include <QDebug>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace ZData::Abstract {

using DM::CommandQueue;
using DM::CommandQueueElem;

ASQueuedDataScan::ASQueuedDataScan(const char* scope) : _scope(scope) {}

QByteArray ASQueuedDataScan::scoped(const char* step) const
{
    return _scope + "::" + step;
}

const char* ASQueuedDataScan::flag(bool value)
{
    return value ? "true" : "false";
}

quint64 ASQueuedDataScan::wholeHz(const ZCore::TFrequency& frequency)
{
    return frequency.hz() > 0.0 ? static_cast<quint64>(frequency.hz()) : 0;
}

bool ASQueuedDataScan::unloadConnections()
{
    for (const QMetaObject::Connection& connection : qAsConst(_connections))
        disconnect(connection);
    _connections.clear();
    return true;
}

void ASQueuedDataScan::connectDeviceReplies()
{
    // Handled later from the event loop, like a queued connection, with the element guarded: the queue may
    // finish or clear it before then.
    _connections << connect(
        &MDevice::instance(), &MDevice::signalExternalProcessDeviceReply, this,
        [this](CommandQueueElem* current_process, const ZData::TDeviceReply& device_reply) {
            const QPointer<CommandQueueElem> element(current_process);
            QMetaObject::invokeMethod(
                this, [this, element, device_reply] { handleReplyOf(element, device_reply); },
                Qt::QueuedConnection);
        });
}

void ASQueuedDataScan::connectSettingsRequests(ZCore::ISettingsRestorable* restorable)
{
    ZCore::MSettings& settings = ZCore::MSettings::instance();
    _connections << connect(&settings, &ZCore::MSettings::signalGenerateDefaultSettings, this,
                            [restorable] { restorable->generateDefaultSettings(); });
    _connections << connect(&settings, &ZCore::MSettings::signalSaveCurrentSettings, this,
                            [restorable] { restorable->saveSettings(); });
    _connections << connect(&settings, &ZCore::MSettings::signalRestoreCurrentSettings, this,
                            [restorable] { restorable->restoreSettings(); });
}

void ASQueuedDataScan::slotProcessDeviceReply(ZData::DM::CommandQueueElem* current_process,
                                              ZData::TDeviceReply device_reply)
{
    handleReplyOf(QPointer<CommandQueueElem>(current_process), device_reply);
}

void ASQueuedDataScan::handleReplyOf(const QPointer<ZData::DM::CommandQueueElem>& element,
                                     const ZData::TDeviceReply& device_reply)
{
    const QPointer<CommandQueueElem> outer = std::exchange(_reply_elem, element);
    handleDeviceReply(element, device_reply);
    _reply_elem = outer;
}

ASQueuedDataScan::TRequestStamp ASQueuedDataScan::stampOf(const ZData::DS::ARangeSliced* range) const
{
    return {_generation, range ? range->generation() : 0};
}

bool ASQueuedDataScan::isCurrent(const TRequestStamp& stamp, const ZData::DS::ARangeSliced* range) const
{
    return range && stamp.service == _generation && stamp.range == range->generation();
}

void ASQueuedDataScan::enqueueScanRequest(quint16 cmd,
                                          std::function<void(const ZData::TCommandHeader&)> sender)
{
    // A resume and the end of a reply can both ask for the next slice; quick pauses and resumes must not
    // pile requests up in front of other commands.
    if (_request_queued || isScanRequestOut()) {
        qDebug().noquote().nospace() << tag() << " "
                                     << ">> scan request already queued";
        return;
    }
    _request_queued = true;
    enqueueRequest(cmd, [this, sender](const ZData::TCommandHeader& header) {
        _request_queued = false;
        if (isPaused()) {
            // Paused or unloaded since it was queued: nothing is asked for, nothing will answer.
            if (CommandQueueElem* element = CommandQueue::instance().currentProcess())
                emit element->signalFinishedWork(true);
            return;
        }
        sender(header);
    });
}

bool ASQueuedDataScan::requestNextBeforeAnnouncing(bool own_element, bool ends_pass)
{
    // A step waiting for the end of the iteration (a rewind, a mode change) decides what comes next, and so
    // does the end of a measured pass: a request out by then would be dropped and asked again.
    if (isPaused() || !_pending_steps.empty() || (ends_pass && isMeasuringCalibration()))
        return false;
    return requestNextNow(own_element);
}

void ASQueuedDataScan::requestNextAfterAnnouncing(bool own_element)
{
    if (!isPaused())
        requestNextNow(own_element);
}

bool ASQueuedDataScan::requestNextNow(bool own_element)
{
    enqueueRequestScan();
    if (!_request_queued && !isScanRequestOut())
        return false;
    const QPointer<CommandQueueElem> element = _reply_elem;
    if (own_element && element && element != _finishing &&
        CommandQueue::instance().currentProcess() == element.data())
        emit element->signalFinishedWork(true);
    return true;
}

void ASQueuedDataScan::enqueueRequest(quint16 cmd, std::function<void(const ZData::TCommandHeader&)> sender,
                                      bool to_front)
{
    QPointer<ASQueuedDataScan> self(this);
    CommandQueue::instance().enqueueWithHandler(
        cmd,
        [self, sender](const ZData::TCommandHeader& header) {
            if (self) {
                sender(header);
                return;
            }
            // Nothing will answer: the queue must not wait for a reply.
            if (CommandQueueElem* element = CommandQueue::instance().currentProcess())
                emit element->signalFinishedWork(true);
        },
        0, to_front);
}

void ASQueuedDataScan::finishHeadElement(const QPointer<ZData::DM::CommandQueueElem>& element)
{
    if (!element || element == _finishing)
        return;
    _finishing = element;
    // Posted, so that the next command starts only after this reply has been handled. By then the queue may
    // have been cleared or moved on without this element.
    QTimer::singleShot(0, this, [this, element] {
        _finishing.clear();
        CommandQueue& queue = CommandQueue::instance();
        if (element && queue.currentProcess() == element.data())
            emit element->signalFinishedWork(true);
    });
}

void ASQueuedDataScan::dropReply(bool revert)
{
    qWarning().noquote().nospace() << tag() << " "
                                   << ">> dropping scan request";
    qInfo().noquote().nospace() << tag() << " "
                                << ">> enqueued redundant request scan; reverting to last point index";
    // Reverted before the request is queued: an empty queue sends it at once.
    if (revert)
        if (DS::ARangeSliced* scan_range = requestRange())
            scan_range->revertToLastPointIndex();
    if (!isPaused())
        enqueueRequestScan();
}

void ASQueuedDataScan::slotSystemStop()
{
    logStep(scoped("slotSystemStop").constData(), QtWarningMsg);
    setScanPause(true, true);
}

ASQueuedDataScan::StepId ASQueuedDataScan::endIterationAfterSlice(std::function<void()> end_step)
{
    if (isPaused()) {
        // The steps asked before this one end the iteration with it, in the order they were asked.
        settleIterationEnds();
        end_step();
        announceFinishedIteration();
        return 0;
    }
    const std::function<void()> handler = end_step;
    return addPendingStep(&ASDataScan::signalPreparingNextIteration, handler, std::move(end_step));
}

ASQueuedDataScan::StepId ASQueuedDataScan::connectOnce(void (ASDataScan::*signal)(),
                                                       std::function<void()> handler)
{
    return addPendingStep(signal, std::move(handler), {});
}

ASQueuedDataScan::StepId ASQueuedDataScan::addPendingStep(void (ASDataScan::*signal)(),
                                                          std::function<void()> handler,
                                                          std::function<void()> end_step)
{
    const StepId step = ++_last_step;
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(this, signal, this, [this, step, connection, handler] {
        const std::function<void()> run = handler;
        QObject::disconnect(*connection);
        erasePendingStep(step);
        run();
    });
    _pending_steps.push_back({step, connection, std::move(end_step)});
    return step;
}

void ASQueuedDataScan::announceFinishedIteration()
{
    // Settled before the announcement, not after it: a waiter may ask for the next end from its handler.
    settleIterationEnds();
    ASDataScan::announceFinishedIteration();
}

void ASQueuedDataScan::settleIterationEnds()
{
    // Bounded by the steps asked so far: a step that asked for another end would otherwise run forever.
    const StepId last = _last_step;
    for (;;) {
        const auto next =
            std::find_if(_pending_steps.begin(), _pending_steps.end(), [last](const TPendingStep& pending) {
                return pending.id <= last && pending.end_step;
            });
        if (next == _pending_steps.end())
            return;
        // Taken out before it runs: what it does may drop or add other steps.
        const std::function<void()> run = next->end_step;
        QObject::disconnect(*next->connection);
        _pending_steps.erase(next);
        run();
    }
}

bool ASQueuedDataScan::isIterationEndPending() const
{
    return std::any_of(_pending_steps.begin(), _pending_steps.end(),
                       [](const TPendingStep& pending) { return bool(pending.end_step); });
}

void ASQueuedDataScan::dropPendingStep(StepId step)
{
    for (const TPendingStep& pending : _pending_steps)
        if (pending.id == step)
            QObject::disconnect(*pending.connection);
    erasePendingStep(step);
}

void ASQueuedDataScan::erasePendingStep(StepId step)
{
    _pending_steps.erase(std::remove_if(_pending_steps.begin(), _pending_steps.end(),
                                        [step](const TPendingStep& pending) { return pending.id == step; }),
                         _pending_steps.end());
}

void ASQueuedDataScan::dropPendingSteps()
{
    for (const TPendingStep& pending : _pending_steps)
        QObject::disconnect(*pending.connection);
    _pending_steps.clear();
}

} // namespace ZData::Abstract
