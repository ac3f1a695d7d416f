#include "core/services/abstract/ASwitchable.h"

#include <QDebug>

namespace ZCore::Abstract {

QString ASwitchable::tag() const
{
    return QStringLiteral("ASwitchable");
}

bool ASwitchable::loadActive()
{
    if (!loadActiveConnections()) {
        qWarning().noquote().nospace() << tag() << " "
                                       << ">> failed to load active connections";
        return false;
    }
    _active = true;
    return true;
}

bool ASwitchable::unloadActive()
{
    if (!unloadActiveConnections()) {
        qWarning().noquote().nospace() << tag() << " "
                                       << ">> failed to unload active connections";
        return false;
    }
    _active = false;
    return true;
}

bool ASwitchable::setEnabled(bool active)
{
    if (active == _active)
        return active;
    return active ? loadActive() : unloadActive();
}

} // namespace ZCore::Abstract
