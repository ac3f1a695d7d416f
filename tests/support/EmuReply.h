#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace TqsTest {

// What the instrument answers to one request, before it is framed. The frame index of the reply is the
// request's, the full type word the device's.
struct EmuReply {
    bool send = true; // false: the command gets no reply
    quint16 cmd = 0;
    quint16 arg = 0;
    QByteArray data;

    static EmuReply frame(quint16 cmd, const QByteArray& data = {}, quint16 arg = 0);
    static EmuReply none();
    // The instrument's answer to a command it does not know or a request it cannot serve: the
    // undefined-command error code with the refused command in the argument.
    static EmuReply refusal(quint16 refusedCmd);
};

} // namespace TqsTest
