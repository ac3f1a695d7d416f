#pragma once

#include "core/common/EnumPrinter.h"

#include <QtGlobal>

namespace ZData {

// Command codes of the server requests and the server's result codes, in one range: after a reply
// the client's last command is either the request's code or the result that replaced it.
enum class EServerCommands : qint32 {
    UNDEFINED = -1, // reply that carried no command tag

    E_UNKNOWN = 0, // also any error code that is not a number
    E_SIGNATURE = 1,
    E_EMPTY_DATA = 2,
    E_UNKOWN_PROGRAM_TYPE = 3,
    E_UPDATE_NOT_AVAILABLE = 5,
    E_BIN_NOT_FOUND = 6,
    E_LOST_CONNECTION = 7, // set by the client: the last attempt failed
    E_REQUEST_TIMEOUT = 8, // set by the client: the last attempt was aborted by the reply time-out

    GET_UPDATE = 10,
    GET_ACTUAL_VERSION = 11,
    SEND_ACTUAL_VERSION = 12,
};

} // namespace ZData

// "EServerCommands::NAME"; the two results the client sets itself print as translated texts.
template <> QString EnumPrinter::toString<ZData::EServerCommands>(ZData::EServerCommands value);
