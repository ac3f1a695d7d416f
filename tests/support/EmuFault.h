#pragma once

#include "EmuCommands.h"

#include <QByteArray>
#include <QtGlobal>

namespace TqsTest {

// A fault knob: a way in which the instrument's next replies go wrong. A fault applies to the replies of
// every command, or only to those of onlyCmd, until it has spoilt `times` replies (-1: forever).
// Requests that get no reply (keep-alive) are never counted.
struct EmuFault {
    enum class Kind {
        NoReply,        // the reply is withheld
        BadCrc,         // the four CRC bytes are the correct CRC with every bit inverted
        BadHeaderCheck, // the check word's low byte is inverted; the CRC matches the altered header
        WrongCommand,   // the reply carries command `value` (0: the request's command + 1)
        Split,          // the reply goes out in pieces of `value` bytes, `intervalMs` apart
        Garbage,        // `bytes` (never holding the start byte) go out before the start byte
        Late,           // the reply waits `value` ms
        ShortPayload,   // the payload is cut to `value` bytes; length, check word and CRC match the cut
        AbsurdCount,    // the element count of the reply says `value` (replies that carry one only)
        Overwrite,      // `bytes` replace the payload from offset `value`; length, check word and CRC match
        Append,         // `bytes` go after the payload; length, check word and CRC match
        Refuse,         // the request is not carried out and answered with the undefined-command error
        Stray,          // a valid reply of command `value` (same frame index) goes out before the reply
        Noise,          // a start byte and a header of command `value` failing its check go out in one
                        // piece with the reply, right before it
    };

    Kind kind = Kind::NoReply;
    int times = 1;
    quint16 onlyCmd = 0; // 0: any command
    quint32 value = 0;
    int intervalMs = 0;
    QByteArray bytes;
    // Applies to every `every`-th reply it matches only (counted in `matched`); the others go out unspoilt.
    int every = 1;
    int matched = 0;

    static EmuFault noReply();
    static EmuFault badCrc();
    static EmuFault badHeaderCheck();
    static EmuFault wrongCommand(quint16 cmd = 0);
    static EmuFault split(int pieceBytes, int intervalMs);
    static EmuFault garbage(const QByteArray& bytes = QByteArray::fromHex("0055ff1337"));
    static EmuFault late(int delayMs);
    static EmuFault shortPayload(int keepBytes);
    static EmuFault absurdCount(quint32 count = 0xFFFF);
    // Bytes past the payload's end are dropped: a count as a NaN or negative float, for instance.
    static EmuFault overwrite(int offset, const QByteArray& bytes);
    // With absurdCount, a reply that holds more points than were asked for.
    static EmuFault append(const QByteArray& bytes);
    static EmuFault refuse();
    // A stray reply of another command ahead of the due one; a request for that very command gets a
    // device-type reply as the stray instead. Meant for commands without side effects (identity reads):
    // the stray is answered as if the command had been asked. gapMs > 0: the stray goes out by itself (after
    // the delay of a late reply) and the reply gapMs after it, as from an instrument that takes its time
    // while a stray already waits on the line. The bridge keeps that gap with the raw encoding only (an
    // encoded body is cut as a split reply's).
    static EmuFault stray(quint16 cmd = EmuCmd::GET_FIRMWARE_VERSION, int gapMs = 0);
    // Line noise that looks like the start of a frame: the start byte and the 12 header bytes of a reply of
    // cmd (no data) whose check word fails, with nothing behind them but the reply.
    static EmuFault noise(quint16 cmd = EmuCmd::GET_FIRMWARE_VERSION);

    // Chainable refinements.
    EmuFault& forCommand(quint16 cmd);
    EmuFault& repeat(int count);
    EmuFault& everyNth(int n);
};

} // namespace TqsTest
