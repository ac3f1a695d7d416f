#pragma once

#include "core/common/IInitializable.h"
#include "core/common/TSingleton.h"
#include "core/managers/ZNotification.h"

#include <QHash>
#include <QVector>
#include <vector>

namespace ZCore {

class ANotificationListener;
class TSome;

// Process-wide publish/subscribe hub for objects not joined by signals. Delivery is synchronous
// on the calling thread (the GUI thread); the hub does not own its listeners.
class MNotify : public TSingleton<MNotify>, public IInitializable {
    friend class TSingleton<MNotify>;

public:
    using ListenerList = QVector<ANotificationListener*>;
    using ListenerMap = QHash<NM::ZNotification, ListenerList>;

    ~MNotify() override;

    QString tag() const override { return QStringLiteral("MNotify"); }
    bool init() override;

    // Adds the listener to the topic once; the listener remembers the topic either way.
    void subscribe(const NM::ZNotification& topic, ANotificationListener* listener);
    void unsubscribe(const NM::ZNotification& topic, ANotificationListener* listener);
    void unsubscribeSecondary(const NM::ZNotification& topic, ANotificationListener* listener);
    // Leaves every topic the listener remembers.
    void unsubscribeAll(ANotificationListener* listener);

    // Calls processNotification of every listener of the topic in subscription order and returns
    // when the last one has. Listeners that join or leave meanwhile do not change this delivery;
    // one destroyed meanwhile is skipped.
    void notify(const NM::ZNotification& topic, const TSome& payload);

    // The hub while it exists; null before its construction and after its destruction.
    static MNotify* live() { return s_live; }

private:
    MNotify();

    friend class ANotificationListener;
    // Drops every reference to a listener that is being destroyed, including those held by
    // deliveries in progress.
    void forgetListener(ANotificationListener* listener);
    void removeListener(ListenerMap& map, const NM::ZNotification& topic, ANotificationListener* listener);

    ListenerMap m_listeners;
    ListenerMap m_secondary_listeners;
    // Listener lists of the deliveries in progress (nested when a handler notifies).
    std::vector<ListenerList*> m_deliveries;

    static MNotify* s_live;
};

} // namespace ZCore
