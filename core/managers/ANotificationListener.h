#pragma once

#include "core/managers/ZNotification.h"

#include <QSet>

namespace ZCore {

class MNotify;
class TSome;

// Base of every receiver of the notification hub. It remembers the topics it joined so that it
// can leave them all, which its destructor does.
class ANotificationListener {
public:
    using TopicSet = QSet<quint64>;

    virtual ~ANotificationListener();

    ANotificationListener(const ANotificationListener&) = delete;
    ANotificationListener& operator=(const ANotificationListener&) = delete;

    // Leaves every topic this listener joined.
    void unsubscribeAll();

    // Keys (ZNotification::key) of the topics this listener is subscribed to.
    const TopicSet& subscribedTopics() const { return m_topics; }
    const TopicSet& secondaryTopics() const { return m_secondary_topics; }

protected:
    ANotificationListener() = default;

    virtual void insertTopic(TopicSet& topics, quint64 key);
    virtual void removeTopic(TopicSet& topics, quint64 key);

public:
    // Called by the hub.
    virtual void onSubscribed(const NM::ZNotification& topic);
    virtual void onUnsubscribed(const NM::ZNotification& topic);
    virtual void onSecondarySubscribed(const NM::ZNotification& topic);
    virtual void onSecondaryUnsubscribed(const NM::ZNotification& topic);

    // The receiver's handler. Read the payload with payload.cast<T>() and ignore a foreign type.
    virtual void processNotification(const NM::ZNotification& topic, const TSome& payload) = 0;

private:
    friend class MNotify;

    TopicSet m_topics;
    TopicSet m_secondary_topics;
};

} // namespace ZCore
