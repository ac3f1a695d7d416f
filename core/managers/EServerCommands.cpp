/*
 * Gives the enum printer a text for each server command and result code. Every listed code prints
 * as its qualified name, except the lost-connection and request time-out results, which are looked
 * up as translated messages by their text ids.
 */
#include "core/managers/EServerCommands.h"

#include <QString>

template <> QString EnumPrinter::toString<ZData::EServerCommands>(ZData::EServerCommands value)
{
    using E = ZData::EServerCommands;
    switch (value) {
    case E::UNDEFINED:
        return QStringLiteral("EServerCommands::UNDEFINED");
    case E::E_UNKNOWN:
        return QStringLiteral("EServerCommands::E_UNKNOWN");
    case E::E_SIGNATURE:
        return QStringLiteral("EServerCommands::E_SIGNATURE");
    case E::E_EMPTY_DATA:
        return QStringLiteral("EServerCommands::E_EMPTY_DATA");
    case E::E_UNKOWN_PROGRAM_TYPE:
        return QStringLiteral("EServerCommands::E_UNKOWN_PROGRAM_TYPE");
    case E::E_UPDATE_NOT_AVAILABLE:
        return QStringLiteral("EServerCommands::E_UPDATE_NOT_AVAILABLE");
    case E::E_BIN_NOT_FOUND:
        return QStringLiteral("EServerCommands::E_BIN_NOT_FOUND");
    case E::E_LOST_CONNECTION:
        //% "lost internet connection"
        return qtTrId("wb_err_server_lost_connection");
    case E::E_REQUEST_TIMEOUT:
        //% "reply timeout"
        return qtTrId("wb_err_server_request_timeout");
    case E::GET_UPDATE:
        return QStringLiteral("EServerCommands::GET_UPDATE");
    case E::GET_ACTUAL_VERSION:
        return QStringLiteral("EServerCommands::GET_ACTUAL_VERSION");
    case E::SEND_ACTUAL_VERSION:
        return QStringLiteral("EServerCommands::SEND_ACTUAL_VERSION");
    }
    // Reached only by a value cast from an integer that no enumerator holds, such as 4 or 9 in the
    // gaps of the code range, or any value past 12. It prints as the printer's generic unknown
    // text.
    return EnumPrinter::unknown(value);
}
