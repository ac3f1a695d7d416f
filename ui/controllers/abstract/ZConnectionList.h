#pragma once

#include <QList>
#include <QObject>

namespace Controller::Abstract {

// The connections one load step made, dropped together by the matching unload step. Dropping a
// connection whose sender or receiver has already gone is harmless.
class ZConnectionList {
public:
    ZConnectionList& operator<<(const QMetaObject::Connection& connection)
    {
        if (connection)
            _connections.append(connection);
        return *this;
    }

    int size() const { return _connections.size(); }
    bool isEmpty() const { return _connections.isEmpty(); }

    void disconnectAll()
    {
        for (const QMetaObject::Connection& connection : qAsConst(_connections))
            QObject::disconnect(connection);
        _connections.clear();
    }

private:
    QList<QMetaObject::Connection> _connections;
};

} // namespace Controller::Abstract
