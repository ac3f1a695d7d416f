/*
 * Keeps the two topic-key sets that the notification hub fills through the on…Subscribed
 * callbacks. The sets change only through the virtual insertTopic and removeTopic hooks. On
 * destruction the listener leaves every topic and asks the hub to forget it.
 */
#include "core/managers/ANotificationListener.h"

#include "core/managers/MNotify.h"

namespace ZCore {

ANotificationListener::~ANotificationListener()
{
    // A hub that is already gone at process exit has nothing left to leave.
    if (MNotify* hub = MNotify::live()) {
        // Topics are left before the hub forgets the listener.
        hub->unsubscribeAll(this);
        hub->forgetListener(this);
    }
}

void ANotificationListener::unsubscribeAll()
{
    // Unlike the destructor, this goes through instance() and does not check whether the hub is
    // live.
    MNotify::instance().unsubscribeAll(this);
}

void ANotificationListener::insertTopic(TopicSet& topics, quint64 key)
{
    topics.insert(key);
}

void ANotificationListener::removeTopic(TopicSet& topics, quint64 key)
{
    topics.remove(key);
}

void ANotificationListener::onSubscribed(const NM::ZNotification& topic)
{
    // QSet ignores a duplicate insert, so a repeated subscribe leaves a single key, and removing a
    // key that is absent does nothing.
    insertTopic(m_topics, topic.key());
}

void ANotificationListener::onUnsubscribed(const NM::ZNotification& topic)
{
    removeTopic(m_topics, topic.key());
}

void ANotificationListener::onSecondarySubscribed(const NM::ZNotification& topic)
{
    insertTopic(m_secondary_topics, topic.key());
}

void ANotificationListener::onSecondaryUnsubscribed(const NM::ZNotification& topic)
{
    removeTopic(m_secondary_topics, topic.key());
}

} // namespace ZCore
