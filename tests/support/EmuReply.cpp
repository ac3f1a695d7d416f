/*
 * Builds the emulator's replies to requests: a framed answer, no answer at all (send false), or a
 * refusal that names the rejected command in its argument.
 */
#include "EmuReply.h"

#include "EmuCommands.h"

namespace TqsTest {

EmuReply EmuReply::frame(quint16 cmd, const QByteArray& data, quint16 arg)
{
    EmuReply reply;
    reply.cmd = cmd;
    reply.arg = arg;
    reply.data = data;
    return reply;
}

EmuReply EmuReply::none()
{
    EmuReply reply;
    reply.send = false;
    return reply;
}

EmuReply EmuReply::refusal(quint16 refusedCmd)
{
    return frame(EmuCmd::ERROR_UNDEFINED_COMMAND, {}, refusedCmd);
}

} // namespace TqsTest
