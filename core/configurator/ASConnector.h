#pragma once

#include "core/common/ZAssert.h"

#include <QList>
#include <QObject>

namespace ZCore::Connector {

// Connects one signal of every service of a role to one receiver, e.g. the pause signals of all
// data scan services to the main window. Works on a copy of the list taken at construction.
template <typename T> class ASConnector {
public:
    explicit ASConnector(const QList<T*>& services) : _services(services) {}
    virtual ~ASConnector() = default;

    template <typename Signal, typename Receiver, typename Slot>
    void connect(Signal signal, const Receiver* receiver, Slot slot) const
    {
        Z_ASSERT((receiver) != nullptr);
        for (T* service : _services) {
            if (service)
                QObject::connect(service, signal, receiver, slot);
        }
    }

private:
    QList<T*> _services;
};

} // namespace ZCore::Connector
