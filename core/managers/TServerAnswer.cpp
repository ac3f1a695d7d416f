/*
 * Reads a server reply into ok with its message, or into an error code limited to five known
 * codes.
 */
#include "core/managers/TServerAnswer.h"

#include "core/managers/EServerCommands.h"

namespace ZData {

namespace {

const QString OK_MARKER = QStringLiteral("#OK:");
const QByteArray ERROR_MARKER = QByteArrayLiteral("#Error: ");
// "#OK:" and the one separator character after it.
constexpr int OK_PAYLOAD_OFFSET = 5;

int errorCode(const QByteArray& body)
{
    if (!body.startsWith(ERROR_MARKER))
        return int(EServerCommands::E_UNKNOWN);
    bool is_number = false;
    // The text after the marker must parse as a decimal integer; "#Error: abc" gives E_UNKNOWN.
    const int code = QString::fromUtf8(body.mid(ERROR_MARKER.size())).toInt(&is_number);
    if (!is_number)
        return int(EServerCommands::E_UNKNOWN);
    // Only these five codes pass through; a parsed number that is none of them, such as a command
    // code, becomes E_UNKNOWN.
    switch (static_cast<EServerCommands>(code)) {
    case EServerCommands::E_SIGNATURE:
    case EServerCommands::E_EMPTY_DATA:
    case EServerCommands::E_UNKOWN_PROGRAM_TYPE:
    case EServerCommands::E_UPDATE_NOT_AVAILABLE:
    case EServerCommands::E_BIN_NOT_FOUND:
        return code;
    default:
        return int(EServerCommands::E_UNKNOWN);
    }
}

} // namespace

TServerAnswer TServerAnswer::read(const QByteArray& body)
{
    TServerAnswer answer;
    const QString head = QString::fromUtf8(body.left(ERROR_MARKER.size()));
    if (head.contains(OK_MARKER, Qt::CaseInsensitive)) {
        answer.ok = true;
        answer.message = QString::fromUtf8(body.mid(OK_PAYLOAD_OFFSET));
        return answer;
    }
    // Any body without the OK marker is an error, even an empty one.
    answer.code = errorCode(body);
    return answer;
}

} // namespace ZData
