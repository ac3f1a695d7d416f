/*
 * Synchronous publish/subscribe hub that maps each notification topic to an ordered list of
 * listener pointers it does not own, with a second map for secondary subscriptions. notify copies
 * the topic's list and, through DeliveryScope, registers that copy in m_deliveries while the loop
 * runs. forgetListener, reached through the ANotificationListener friendship, nulls the listener
 * in every registered copy and erases it from both maps, so a listener destroyed during a delivery
 * is skipped instead of called. s_live is set by the constructor and cleared by the destructor.
 */
#include "core/managers/MNotify.h"

#include "core/common/Utility.h"
#include "core/common/ZAssert.h"
#include "core/managers/ANotificationListener.h"
#include "core/managers/TSome.h"

#include <QDebug>
#include <algorithm>
#include <typeinfo>

namespace ZCore {

MNotify* MNotify::s_live = nullptr;

namespace {

// Keeps a delivery's listener list registered while it runs, also when a handler throws.
class DeliveryScope {
public:
    // Pushed on construction and popped on destruction; nested notify calls unwind in reverse
    // order, so each pop removes its own entry.
    DeliveryScope(std::vector<MNotify::ListenerList*>& deliveries, MNotify::ListenerList* list)
        : m_deliveries(deliveries)
    {
        m_deliveries.push_back(list);
    }
    ~DeliveryScope() { m_deliveries.pop_back(); }
    // Copying is deleted so that no second destructor pops an entry that is not its own.
    DeliveryScope(const DeliveryScope&) = delete;
    DeliveryScope& operator=(const DeliveryScope&) = delete;

private:
    std::vector<MNotify::ListenerList*>& m_deliveries;
};

} // namespace

MNotify::MNotify()
{
    s_live = this;
}

MNotify::~MNotify()
{
    s_live = nullptr;
}

bool MNotify::init()
{
    Utility::logStep(tag(), "ZCore::MNotify::init");
    return true;
}

void MNotify::subscribe(const NM::ZNotification& topic, ANotificationListener* listener)
{
    Z_ASSERT((listener) != nullptr);
    if (!listener)
        return;
    // operator[] creates an empty list the first time a topic is seen.
    ListenerList& list = m_listeners[topic];
    // A listener appears at most once per topic, so it receives each delivery one time.
    if (!list.contains(listener))
        list.append(listener);
    listener->onSubscribed(topic);
}

void MNotify::unsubscribe(const NM::ZNotification& topic, ANotificationListener* listener)
{
    Z_ASSERT((listener) != nullptr);
    if (!listener)
        return;
    // onUnsubscribed is called even when the topic or the listener was not found.
    removeListener(m_listeners, topic, listener);
    listener->onUnsubscribed(topic);
}

void MNotify::unsubscribeSecondary(const NM::ZNotification& topic, ANotificationListener* listener)
{
    Z_ASSERT((listener) != nullptr);
    if (!listener)
        return;
    removeListener(m_secondary_listeners, topic, listener);
    listener->onSecondaryUnsubscribed(topic);
}

void MNotify::unsubscribeAll(ANotificationListener* listener)
{
    Z_ASSERT((listener) != nullptr);
    if (!listener)
        return;
    // Loops over a copy of the set, so changes made to m_topics from the unsubscribe callbacks
    // cannot disturb the loop; the set is cleared afterwards either way.
    const ANotificationListener::TopicSet primary = listener->m_topics;
    for (const quint64 key : primary)
        unsubscribe(NM::ZNotification::fromKey(key), listener);
    listener->m_topics.clear();
    const ANotificationListener::TopicSet secondary = listener->m_secondary_topics;
    for (const quint64 key : secondary)
        unsubscribeSecondary(NM::ZNotification::fromKey(key), listener);
    listener->m_secondary_topics.clear();
}

void MNotify::removeListener(ListenerMap& map, const NM::ZNotification& topic,
                             ANotificationListener* listener)
{
    const auto found = map.find(topic);
    if (found == map.end()) {
        ZCore::Utility::logLine(tag(), QtDebugMsg,
                                QStringLiteral(">> could not find given notification: ") + topic.toString());
        return;
    }
    if (!found->removeOne(listener))
        ZCore::Utility::logLine(tag(), QtDebugMsg, QStringLiteral(">> could not find target to delete"));
    // Empty lists are erased so the maps keep only topics that still have listeners.
    if (found->isEmpty()) {
        ZCore::Utility::logLine(tag(), QtDebugMsg,
                                QStringLiteral(">> notification is to be removed from map: ") +
                                    topic.toString());
        map.erase(found);
    }
}

void MNotify::notify(const NM::ZNotification& topic, const TSome& payload)
{
    // Taken by value: subscriptions made or dropped by handlers change the map, not this
    // delivery's list.
    ListenerList delivery = m_listeners.value(topic);
    if (delivery.isEmpty()) {
        ZCore::Utility::logLine(tag(), QtWarningMsg,
                                QStringLiteral(">> tried to notify with notification: ") + topic.toString() +
                                    QStringLiteral(", but its listeners list is empty"));
        return;
    }
    const DeliveryScope scope(m_deliveries, &delivery);
    // Entries are re-read each round: a listener destroyed by an earlier handler is nulled here.
    for (int i = 0; i < delivery.size(); ++i) {
        ANotificationListener* const listener = delivery.at(i);
        if (!listener)
            continue;
        // Only std::bad_cast is caught; any other exception leaves notify and the remaining
        // listeners are not called.
        try {
            listener->processNotification(topic, payload);
        } catch (const std::bad_cast&) {
            ZCore::Utility::logLine(tag(), QtWarningMsg,
                                    QStringLiteral(">> listener refused the payload of notification: ") +
                                        topic.toString());
        }
    }
}

void MNotify::forgetListener(ANotificationListener* listener)
{
    // Entries are nulled rather than erased so the running loop's indices stay valid; erasing
    // would shift the list and skip the next listener.
    for (ListenerList* delivery : m_deliveries)
        std::replace(delivery->begin(), delivery->end(), listener,
                     static_cast<ANotificationListener*>(nullptr));
    // A listener whose own bookkeeping missed a topic must not stay behind in the maps either.
    for (ListenerMap* map : {&m_listeners, &m_secondary_listeners}) {
        for (auto it = map->begin(); it != map->end();) {
            it->removeAll(listener);
            // erase returns the following iterator, which keeps the loop valid while topics left
            // empty are dropped.
            it = it->isEmpty() ? map->erase(it) : std::next(it);
        }
    }
}

} // namespace ZCore
