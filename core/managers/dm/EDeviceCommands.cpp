/*
 * Maps each command code to how long its request waits for a reply, and names the commands for
 * logs. Codes without a case fall back to the default time-out and to EnumPrinter::unknown.
 */
#include "core/managers/dm/EDeviceCommands.h"

namespace ZData {

int replyTimeoutMs(uint16_t cmd)
{
    // Codes not listed here get 10000 ms, including the server pseudo-commands and values the enum
    // lacks.
    switch (static_cast<EDeviceCommands>(cmd)) {
    // Boot loader update steps get 120000 ms, the longest of the three, e.g. writing one chunk.
    case EDeviceCommands::B_INIT_UPDATE:
    case EDeviceCommands::B_SEND_MAINAPP_CHUNK:
        return REPLY_TIMEOUT_FIRMWARE_MS;
    case EDeviceCommands::D_GET_DEVICE_ID:
    case EDeviceCommands::DA_GET_SCAN_DATA:
    case EDeviceCommands::F_WRITE_CALIB_DATA:
        return REPLY_TIMEOUT_LONG_MS;
    default:
        return REPLY_TIMEOUT_DEFAULT_MS;
    }
}

} // namespace ZData

// Stringizes the name so each case returns "EDeviceCommands::" followed by it, e.g. Z_CASE(TEST)
// returns "EDeviceCommands::TEST".
#define Z_CASE(name)                                                                                         \
    case E::name:                                                                                            \
        return QStringLiteral("EDeviceCommands::" #name)

// START_SILENT_UPDATE, STARTUP_VERIFY, KEEP_ALIVE, SET_CW_MODE and DA_SET_GENERATOR have no text.
template <> QString EnumPrinter::toString<ZData::EDeviceCommands>(ZData::EDeviceCommands value)
{
    using E = ZData::EDeviceCommands;
    switch (value) {
        Z_CASE(UNDEFINED);
        Z_CASE(FRAME_START);
        Z_CASE(STARTUP_FINISHED);
        Z_CASE(A_REBOOT_TO_UPDATE_MODE);
        Z_CASE(B_INIT_UPDATE);
        Z_CASE(B_SEND_MAINAPP_CHUNK);
        Z_CASE(O_RESEND_PACKET_FROM_DEVICE);
        Z_CASE(D_GET_DEVICE_TYPE);
        Z_CASE(D_GET_FIRMWARE_VERSION);
        Z_CASE(D_GET_OPTIONS);
        Z_CASE(D_GET_DEVICE_ID);
        Z_CASE(DA_GET_SCAN_DATA);
        Z_CASE(DA_GET_DBG_DATA);
        Z_CASE(DISCONNECT);
        Z_CASE(E_HEAD_CRC_TIMEOUT);
        Z_CASE(E_CRC32);
        Z_CASE(E_TIMEOUT);
        Z_CASE(E_UNDEFINED_COMMAND);
        Z_CASE(E_RESEND_PACKET_TO_DEVICE);
        Z_CASE(TEST);
        Z_CASE(F_READ_CALIB_RANGE);
        Z_CASE(F_READ_CALIB_DATA);
        Z_CASE(F_READ_CALIB_VCO);
        Z_CASE(F_WRITE_CALIB_RANGE);
        Z_CASE(F_WRITE_CALIB_DATA);
        Z_CASE(F_WRITE_CALIB_VCO);
        Z_CASE(F_SEND_ACTIVE_CALIB_VCO);
        Z_CASE(S_GET_ACTUAL_VERSION);
        Z_CASE(S_GET_UPDATE);
        Z_CASE(S_CLEAR_UPDATE_CACHE);
        Z_CASE(S_UPDATE_ACTUAL_VERSION);
    // The default covers the five enumerators left out above and any code outside the enum.
    default:
        break;
    }
    return EnumPrinter::unknown(value);
}

#undef Z_CASE
