#pragma once

#include "core/common/EnumPrinter.h"

#include <cstdint>

namespace ZData::DMM {

// States of the message exchange with the instrument. 1 to 8 are the error states: entering one
// makes the message manager ask for a resend (or, after the third, for a disconnect).
enum class EStates : uint16_t {
    FREE = 0,
    E_COMMAND_MISMATCH = 1,
    E_REPLY_TIMEOUT = 2,
    E_HEAD_CRC_TIMEOUT = 3,
    E_RECEIVE_TIMEOUT = 4,
    E_HEADER_FAILED = 5,
    E_PACKET_FAILED = 6,
    E_REPLY_FAILED = 7,
    E_UNREACHABLE = 8,
    E_UNKNOWN_STATE = 9,
    RECEIVE_REPLY = 10,
    RECEIVE_BUSY = 11,
    RECEIVE_HEADER = 12,
    RECEIVE_BODY = 13,
    RECEIVE_COMPLETE = 14,
    SEND_BUSY = 15,
};

constexpr bool isErrorState(EStates state)
{
    return state >= EStates::E_COMMAND_MISMATCH && state <= EStates::E_UNREACHABLE;
}

// States in which a reply is awaited (bytes from the instrument are wanted).
constexpr bool isReceivingState(EStates state)
{
    return state >= EStates::RECEIVE_REPLY && state <= EStates::RECEIVE_BODY;
}

} // namespace ZData::DMM

template <> QString EnumPrinter::toString<ZData::DMM::EStates>(ZData::DMM::EStates value);
