/*
 * Keeps the active flag of a switchable component. The flag changes only when the active
 * connections load or unload successfully, and a failure is logged with the component's tag and
 * leaves the flag as it was.
 */
#include "core/services/abstract/ASwitchable.h"
#include "core/common/Utility.h"

#include <QDebug>

namespace ZCore::Abstract {

QString ASwitchable::tag() const
{
    return QStringLiteral("ASwitchable");
}

bool ASwitchable::loadActive()
{
    return finishSwitch(loadActiveConnections(), true, ">> failed to load active connections");
}

bool ASwitchable::unloadActive()
{
    return finishSwitch(unloadActiveConnections(), false, ">> failed to unload active connections");
}

bool ASwitchable::finishSwitch(bool connections_ok, bool active, const char* failure)
{
    if (!connections_ok) {
        ZCore::Utility::logLine(tag(), QtWarningMsg, failure);
        return false;
    }
    _active = active;
    return true;
}

bool ASwitchable::setEnabled(bool active)
{
    // Already in the requested state: returns that state, so disabling an inactive component
    // returns false.
    if (active == _active)
        return active;
    return active ? loadActive() : unloadActive();
}

} // namespace ZCore::Abstract
