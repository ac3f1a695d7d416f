/*
 * Names the 16-bit command words the emulated instrument recognises. The dialects switch on them,
 * as the spectrum analyzer does with the scan and generator codes.
 */
#pragma once

#include <QtGlobal>

// Command codes the emulated instrument knows, kept apart from the application's tables.
namespace TqsTest::EmuCmd {

constexpr quint16 REBOOT_TO_UPDATE = 0xA001;
constexpr quint16 INIT_UPDATE = 0xB004;
constexpr quint16 SEND_CHUNK = 0xB005;
constexpr quint16 KEEP_ALIVE = 0xD000;
constexpr quint16 GET_DEVICE_TYPE = 0xD001;
constexpr quint16 GET_FIRMWARE_VERSION = 0xD002;
constexpr quint16 GET_OPTIONS = 0xD003;
constexpr quint16 GET_DEVICE_ID = 0xD008;
constexpr quint16 SET_CW_MODE = 0xD1C4;
// The only two codes the spectrum analyzer dialect answers; it returns false for the others.
constexpr quint16 GET_SCAN_DATA = 0xDA00;
constexpr quint16 SET_GENERATOR = 0xDA01;
constexpr quint16 GET_DEBUG_DATA = 0xDA0D;
constexpr quint16 ERROR_CRC32 = 0xEA61;
constexpr quint16 ERROR_UNDEFINED_COMMAND = 0xEA63;
// Calibration reads and writes pair up: each write code is its read code plus 0x10, for the range,
// the data and the VCO.
constexpr quint16 READ_CALIB_RANGE = 0xFCA0;
constexpr quint16 READ_CALIB_DATA = 0xFCA1;
constexpr quint16 READ_CALIB_VCO = 0xFCA2;
constexpr quint16 WRITE_CALIB_RANGE = 0xFCB0;
constexpr quint16 WRITE_CALIB_DATA = 0xFCB1;
constexpr quint16 WRITE_CALIB_VCO = 0xFCB2;
constexpr quint16 SEND_ACTIVE_CALIB_VCO = 0xFCB3;

} // namespace TqsTest::EmuCmd
