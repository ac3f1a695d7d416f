#pragma once

#include "core/common/EnumPrinter.h"

#include <cstdint>

namespace ZData {

// Command codes of the instrument protocol, with the local pseudo-commands of the device manager
// and the server pseudo-commands, which only travel through the command queue.
enum class EDeviceCommands : uint16_t {
    UNDEFINED = 0x0000,
    FRAME_START = 0x00AA, // the start byte of every frame, not a command

    START_SILENT_UPDATE = 0x57A0,
    STARTUP_VERIFY = 0x57A6,
    STARTUP_FINISHED = 0x57A7,

    A_REBOOT_TO_UPDATE_MODE = 0xA001,
    B_INIT_UPDATE = 0xB004,
    B_SEND_MAINAPP_CHUNK = 0xB005,

    O_RESEND_PACKET_FROM_DEVICE = 0xC350,

    KEEP_ALIVE = 0xD000,
    D_GET_DEVICE_TYPE = 0xD001,
    D_GET_FIRMWARE_VERSION = 0xD002,
    D_GET_OPTIONS = 0xD003,
    D_GET_DEVICE_ID = 0xD008,
    SET_CW_MODE = 0xD1C4,

    DA_GET_SCAN_DATA = 0xDA00,
    DA_SET_GENERATOR = 0xDA01,
    DA_GET_DBG_DATA = 0xDA0D,

    DISCONNECT = 0xDEAD,

    E_HEAD_CRC_TIMEOUT = 0xEA60,
    E_CRC32 = 0xEA61,
    E_TIMEOUT = 0xEA62,
    E_UNDEFINED_COMMAND = 0xEA63,
    E_RESEND_PACKET_TO_DEVICE = 0xEAFF,

    TEST = 0xFAC0,

    F_READ_CALIB_RANGE = 0xFCA0,
    F_READ_CALIB_DATA = 0xFCA1,
    F_READ_CALIB_VCO = 0xFCA2,
    F_WRITE_CALIB_RANGE = 0xFCB0,
    F_WRITE_CALIB_DATA = 0xFCB1,
    F_WRITE_CALIB_VCO = 0xFCB2,
    F_SEND_ACTIVE_CALIB_VCO = 0xFCB3,

    S_GET_ACTUAL_VERSION = 0xFFF1,
    S_GET_UPDATE = 0xFFF2,
    S_CLEAR_UPDATE_CACHE = 0xFFF3,
    S_UPDATE_ACTUAL_VERSION = 0xFFF4,
};

// The code as it goes into a header's `cmd`.
constexpr uint16_t cmdCode(EDeviceCommands command)
{
    return static_cast<uint16_t>(command);
}

// Reply time-outs of the requests, in milliseconds.
constexpr int REPLY_TIMEOUT_FIRMWARE_MS = 120000;
constexpr int REPLY_TIMEOUT_LONG_MS = 15000;
constexpr int REPLY_TIMEOUT_DEFAULT_MS = 10000;

// The time-out a request with this command waits for its reply.
int replyTimeoutMs(uint16_t cmd);

} // namespace ZData

template <> QString EnumPrinter::toString<ZData::EDeviceCommands>(ZData::EDeviceCommands value);
