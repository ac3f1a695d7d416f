/*
 * Builds fault values: each factory sets the kind and its value and raises negative sizes and
 * delays to a minimum of zero or one. The chainable setters narrow which replies a fault hits and
 * how often. The struct's defaults make a fault apply once to any command.
 */
#include "EmuFault.h"

#include "EmuFrame.h"

namespace TqsTest {

namespace {

EmuFault make(EmuFault::Kind kind, quint32 value = 0)
{
    EmuFault fault;
    fault.kind = kind;
    fault.value = value;
    return fault;
}

} // namespace

EmuFault EmuFault::noReply()
{
    return make(Kind::NoReply);
}

EmuFault EmuFault::badCrc()
{
    return make(Kind::BadCrc);
}

EmuFault EmuFault::badHeaderCheck()
{
    return make(Kind::BadHeaderCheck);
}

EmuFault EmuFault::wrongCommand(quint16 cmd)
{
    return make(Kind::WrongCommand, cmd);
}

EmuFault EmuFault::split(int pieceBytes, int intervalMs)
{
    // A piece size below 1 becomes 1, so a split always moves forward.
    EmuFault fault = make(Kind::Split, quint32(qMax(1, pieceBytes)));
    fault.intervalMs = intervalMs;
    return fault;
}

EmuFault EmuFault::garbage(const QByteArray& bytes)
{
    EmuFault fault = make(Kind::Garbage);
    fault.bytes = bytes;
    // Every start byte is replaced by a zero byte, so the garbage can never be taken for the start
    // of a frame.
    fault.bytes.replace(char(EmuCodec::FRAME_START), QByteArray(1, '\0'));
    return fault;
}

EmuFault EmuFault::late(int delayMs)
{
    return make(Kind::Late, quint32(qMax(0, delayMs)));
}

EmuFault EmuFault::shortPayload(int keepBytes)
{
    return make(Kind::ShortPayload, quint32(qMax(0, keepBytes)));
}

EmuFault EmuFault::absurdCount(quint32 count)
{
    return make(Kind::AbsurdCount, count);
}

EmuFault EmuFault::overwrite(int offset, const QByteArray& bytes)
{
    EmuFault fault = make(Kind::Overwrite, quint32(qMax(0, offset)));
    fault.bytes = bytes;
    return fault;
}

EmuFault EmuFault::append(const QByteArray& bytes)
{
    EmuFault fault = make(Kind::Append);
    fault.bytes = bytes;
    return fault;
}

EmuFault EmuFault::refuse()
{
    return make(Kind::Refuse);
}

EmuFault EmuFault::stray(quint16 cmd, int gapMs)
{
    EmuFault fault = make(Kind::Stray, cmd);
    fault.intervalMs = gapMs;
    return fault;
}

EmuFault EmuFault::noise(quint16 cmd)
{
    return make(Kind::Noise, cmd);
}

EmuFault& EmuFault::forCommand(quint16 cmd)
{
    onlyCmd = cmd;
    return *this;
}

EmuFault& EmuFault::repeat(int count)
{
    // The count is taken as given: -1 keeps the fault forever, and 0 makes addFault drop it.
    times = count;
    return *this;
}

EmuFault& EmuFault::everyNth(int n)
{
    // An n below 1 is raised to 1, so the modulo in EmuEngine never divides by zero.
    every = qMax(1, n);
    return *this;
}

} // namespace TqsTest
