#pragma once

#include "core/managers/dm/EDeviceCommands.h"
#include "core/managers/dm/EStates.h"

#include <QVector>
#include <utility>

namespace ZData::DMM {

// A state of the message exchange with the arguments it is entered with. args[0] is the reply
// time-out in milliseconds when entering RECEIVE_REPLY or RECEIVE_BUSY.
struct TState {
    EStates state;
    QVector<qint32> args;

    TState(EStates state, QVector<qint32> args = {REPLY_TIMEOUT_DEFAULT_MS})
        : state(state), args(std::move(args))
    {
    }
};

} // namespace ZData::DMM
