/*
 * Gives each message-exchange state its log name, such as "EStates::RECEIVE_BODY", through a
 * switch with one case per enumerator. A value outside the enumeration falls through to
 * EnumPrinter's unknown-value text.
 */
#include "core/managers/dm/EStates.h"

#define Z_CASE(name)                                                                                         \
    case ZData::DMM::EStates::name:                                                                          \
        return QStringLiteral("EStates::" #name)

template <> QString EnumPrinter::toString<ZData::DMM::EStates>(ZData::DMM::EStates value)
{
    switch (value) {
        Z_CASE(FREE);
        Z_CASE(E_COMMAND_MISMATCH);
        Z_CASE(E_REPLY_TIMEOUT);
        Z_CASE(E_HEAD_CRC_TIMEOUT);
        Z_CASE(E_RECEIVE_TIMEOUT);
        Z_CASE(E_HEADER_FAILED);
        Z_CASE(E_PACKET_FAILED);
        Z_CASE(E_REPLY_FAILED);
        Z_CASE(E_UNREACHABLE);
        Z_CASE(E_UNKNOWN_STATE);
        Z_CASE(RECEIVE_REPLY);
        Z_CASE(RECEIVE_BUSY);
        Z_CASE(RECEIVE_HEADER);
        Z_CASE(RECEIVE_BODY);
        Z_CASE(RECEIVE_COMPLETE);
        Z_CASE(SEND_BUSY);
    }
    // Reached only for a number that has no enumerator. Having no default case lets a compiler
    // switch warning point out a new enumerator that lacks a case.
    return EnumPrinter::unknown(value);
}

#undef Z_CASE
