#pragma once

#include "TimedBytes.h"

namespace TqsTest {

// How the instrument answers one request on the wire.
struct EmuReplyPlan {
    enum class Outcome {
        Reply,      // pieces hold the reply
        NoReplyDue, // the command gets no reply (keep-alive)
        Withheld,   // a reply was due but does not come (fault, rebooting device)
    };

    Outcome outcome = Outcome::Reply;
    TimedBytesList pieces;

    QByteArray bytes() const { return joinBytes(pieces); }
};

} // namespace TqsTest
