/*
 * Maps the state to display text; only the connected state names the configured address, and a
 * value outside the four states gives "Unknown".
 */
#include "core/managers/dm/transport/abstract/ATransport.h"

namespace ZData::Transport::Abstract {

QString ATransport::stateText() const
{
    switch (_state) {
    case EState::DISCONNECTED:
        return QStringLiteral("Disconnected");
    case EState::CONNECTING:
        return QStringLiteral("Connecting...");
    case EState::CONNECTED:
        return QStringLiteral("Connected to %1").arg(_config.address);
    case EState::CONNECTION_ERROR:
        return QStringLiteral("Connection Error");
    }
    return QStringLiteral("Unknown");
}

} // namespace ZData::Transport::Abstract
