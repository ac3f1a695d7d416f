/*
 * Implements the load and unload life cycle. `load` builds the resources, then the connections,
 * and sets the loaded flag only when the connections succeed. `unload` clears the flag only after
 * the connections come down.
 */
#include "core/services/abstract/AService.h"

#include "core/common/Utility.h"

#include <QDebug>

namespace ZCore::Abstract {

QString AService::tag() const
{
    return QStringLiteral("AService");
}

bool AService::load()
{
    // A repeated load is logged but still counts as success, so `loadResources` does not run a
    // second time.
    if (_loaded) {
        warn(">> trying to load connections, but connections had been already loaded");
        return true;
    }
    loadResources();
    if (!loadConnections()) {
        warn(">> failed to load connections");
        return false;
    }
    _loaded = true;
    return true;
}

bool AService::unload()
{
    if (!unloadConnections()) {
        warn(">> failed to unload connections");
        return false;
    }
    _loaded = false;
    unloadResources();
    return true;
}

void AService::logStep(const char* qualified_name, QtMsgType type) const
{
    Utility::logStep(tag(), qualified_name, type);
}

void AService::warn(const char* text) const
{
    ZCore::Utility::logLine(tag(), QtWarningMsg, text);
}

} // namespace ZCore::Abstract
