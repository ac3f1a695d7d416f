/*
 * Checks the device-manager lookup tables against values written out by hand: command codes and
 * their printed names, reply time-outs per command, option values as hashes of their short keys,
 * and the printers of exchange states, device states and device types. Each test passes a raw code
 * through EnumPrinter or a ZData helper and compares the result. Where a LogCapture is in scope,
 * known values must log nothing. An unnamed value must print as its decimal number and log exactly
 * one warning built from UNKNOWN_LINE.
 */
#include "core/common/modules/ZMath.h"
#include "core/managers/dm/EDeviceCommands.h"
#include "core/managers/dm/EDeviceOptions.h"
#include "core/managers/dm/EDeviceStates.h"
#include "core/managers/dm/EDeviceTypes.h"
#include "core/managers/dm/EStates.h"

#include "support/LogCapture.h"

#include <QTest>

using ZData::EDeviceCommands;

namespace {

// The option key hash, written out here independently of the application's.
uint32_t keyHash(const char* key)
{
    // Each step multiplies the running value by 16 and adds the next byte. The byte is
    // sign-extended, so bytes above 0x7F are subtracted rather than added. For a key of two ASCII
    // bytes, such as "A" then "B", t stays below 2^23, so the fold below changes nothing: 65, then
    // 65*16+66 = 1106.
    uint32_t h = 0;
    for (const char* p = key; *p; ++p) {
        const uint32_t t = h * 16 + uint32_t(int32_t(static_cast<signed char>(*p)));
        // Bits 28 to 31 of t are shifted down to bits 5 to 8 and XORed in before the 28-bit mask
        // drops them, so long keys still depend on their early bytes.
        h = (t ^ ((t >> 23) & 0x1E0)) & 0x0FFFFFFF;
    }
    return h;
}

// %1 takes the fully qualified enum name and %2 the raw value as printed. Tests fill both so the
// whole warning line must match.
const QString UNKNOWN_LINE = QStringLiteral("warning: EnumPrinter >> got unknown value of [ enum %1 ]: %2");

} // namespace

class TestProtocolTables : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs a wire code with the exact text the printer must give. The text carries the
    // enum's short name but no namespace, even though the enum lives in ZData.
    void commandPrinter_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        // Every named command, by its wire code.
        QTest::newRow("UNDEFINED") << 0x0000 << "EDeviceCommands::UNDEFINED";
        QTest::newRow("FRAME_START") << 0x00AA << "EDeviceCommands::FRAME_START";
        QTest::newRow("STARTUP_FINISHED") << 0x57A7 << "EDeviceCommands::STARTUP_FINISHED";
        QTest::newRow("A_REBOOT_TO_UPDATE_MODE") << 0xA001 << "EDeviceCommands::A_REBOOT_TO_UPDATE_MODE";
        QTest::newRow("B_INIT_UPDATE") << 0xB004 << "EDeviceCommands::B_INIT_UPDATE";
        QTest::newRow("B_SEND_MAINAPP_CHUNK") << 0xB005 << "EDeviceCommands::B_SEND_MAINAPP_CHUNK";
        QTest::newRow("O_RESEND_PACKET_FROM_DEVICE")
            << 0xC350 << "EDeviceCommands::O_RESEND_PACKET_FROM_DEVICE";
        QTest::newRow("D_GET_DEVICE_TYPE") << 0xD001 << "EDeviceCommands::D_GET_DEVICE_TYPE";
        QTest::newRow("D_GET_FIRMWARE_VERSION") << 0xD002 << "EDeviceCommands::D_GET_FIRMWARE_VERSION";
        QTest::newRow("D_GET_OPTIONS") << 0xD003 << "EDeviceCommands::D_GET_OPTIONS";
        QTest::newRow("D_GET_DEVICE_ID") << 0xD008 << "EDeviceCommands::D_GET_DEVICE_ID";
        QTest::newRow("DA_GET_SCAN_DATA") << 0xDA00 << "EDeviceCommands::DA_GET_SCAN_DATA";
        QTest::newRow("DA_GET_DBG_DATA") << 0xDA0D << "EDeviceCommands::DA_GET_DBG_DATA";
        QTest::newRow("DISCONNECT") << 0xDEAD << "EDeviceCommands::DISCONNECT";
        QTest::newRow("E_HEAD_CRC_TIMEOUT") << 0xEA60 << "EDeviceCommands::E_HEAD_CRC_TIMEOUT";
        QTest::newRow("E_CRC32") << 0xEA61 << "EDeviceCommands::E_CRC32";
        QTest::newRow("E_TIMEOUT") << 0xEA62 << "EDeviceCommands::E_TIMEOUT";
        QTest::newRow("E_UNDEFINED_COMMAND") << 0xEA63 << "EDeviceCommands::E_UNDEFINED_COMMAND";
        QTest::newRow("E_RESEND_PACKET_TO_DEVICE") << 0xEAFF << "EDeviceCommands::E_RESEND_PACKET_TO_DEVICE";
        QTest::newRow("TEST") << 0xFAC0 << "EDeviceCommands::TEST";
        QTest::newRow("F_READ_CALIB_RANGE") << 0xFCA0 << "EDeviceCommands::F_READ_CALIB_RANGE";
        QTest::newRow("F_READ_CALIB_DATA") << 0xFCA1 << "EDeviceCommands::F_READ_CALIB_DATA";
        QTest::newRow("F_READ_CALIB_VCO") << 0xFCA2 << "EDeviceCommands::F_READ_CALIB_VCO";
        QTest::newRow("F_WRITE_CALIB_RANGE") << 0xFCB0 << "EDeviceCommands::F_WRITE_CALIB_RANGE";
        QTest::newRow("F_WRITE_CALIB_DATA") << 0xFCB1 << "EDeviceCommands::F_WRITE_CALIB_DATA";
        QTest::newRow("F_WRITE_CALIB_VCO") << 0xFCB2 << "EDeviceCommands::F_WRITE_CALIB_VCO";
        QTest::newRow("F_SEND_ACTIVE_CALIB_VCO") << 0xFCB3 << "EDeviceCommands::F_SEND_ACTIVE_CALIB_VCO";
        QTest::newRow("S_GET_ACTUAL_VERSION") << 0xFFF1 << "EDeviceCommands::S_GET_ACTUAL_VERSION";
        QTest::newRow("S_GET_UPDATE") << 0xFFF2 << "EDeviceCommands::S_GET_UPDATE";
        QTest::newRow("S_CLEAR_UPDATE_CACHE") << 0xFFF3 << "EDeviceCommands::S_CLEAR_UPDATE_CACHE";
        QTest::newRow("S_UPDATE_ACTUAL_VERSION") << 0xFFF4 << "EDeviceCommands::S_UPDATE_ACTUAL_VERSION";
    }

    // The capture starts before printing, so any warning from a named code fails the test, not
    // just a wrong text.
    void commandPrinter()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        LogCapture log;
        QCOMPARE(EnumPrinter::toString(EDeviceCommands(code)), text);
        QVERIFY(log.lines().isEmpty());
    }

    // Codes the printer has no text for, some of them real enum members (see namedCodes), plus one
    // code that names nothing.
    void commandsWithoutText_data()
    {
        QTest::addColumn<int>("code");
        QTest::newRow("START_SILENT_UPDATE") << 0x57A0;
        QTest::newRow("STARTUP_VERIFY") << 0x57A6;
        QTest::newRow("KEEP_ALIVE") << 0xD000;
        QTest::newRow("SET_CW_MODE") << 0xD1C4;
        QTest::newRow("DA_SET_GENERATOR") << 0xDA01;
        QTest::newRow("unlisted") << 0x1234;
    }

    // QString::number gives decimal, so 0xD000 must print as "53248", and the warning carries the
    // same decimal text.
    void commandsWithoutText()
    {
        QFETCH(int, code);
        LogCapture log;
        QCOMPARE(EnumPrinter::toString(EDeviceCommands(code)), QString::number(code));
        // The list must hold exactly one line, so a second warning or any extra log line fails the
        // row.
        QCOMPARE(log.lines(), QStringList{UNKNOWN_LINE.arg("ZData::EDeviceCommands", QString::number(code))});
    }

    // Shows that the codes in commandsWithoutText are named members of EDeviceCommands, so
    // printing them as numbers is a property of the printer's table, not of the enum.
    void namedCodes()
    {
        QCOMPARE(ZData::cmdCode(EDeviceCommands::KEEP_ALIVE), uint16_t(0xD000));
        QCOMPARE(ZData::cmdCode(EDeviceCommands::SET_CW_MODE), uint16_t(0xD1C4));
        QCOMPARE(ZData::cmdCode(EDeviceCommands::DA_SET_GENERATOR), uint16_t(0xDA01));
    }

    // Time-outs are looked up by raw 16-bit code. The rows cover three tiers: 120000 ms for the
    // update commands, 15000 ms for the id, scan-data and calibration-write commands, and 10000 ms
    // for the rest listed.
    void replyTimeouts_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("ms");
        QTest::newRow("init update") << 0xB004 << 120000;
        QTest::newRow("firmware chunk") << 0xB005 << 120000;
        QTest::newRow("device id") << 0xD008 << 15000;
        QTest::newRow("scan data") << 0xDA00 << 15000;
        QTest::newRow("write calib data") << 0xFCB1 << 15000;
        QTest::newRow("device type") << 0xD001 << 10000;
        QTest::newRow("generator") << 0xDA01 << 10000;
        QTest::newRow("read calib data") << 0xFCA1 << 10000;
    }

    void replyTimeouts()
    {
        QFETCH(int, code);
        QFETCH(int, ms);
        QCOMPARE(ZData::replyTimeoutMs(uint16_t(code)), ms);
    }

    // Each option's enum value must equal the hash of its short key, so a reply's keys can be
    // turned into options by hashing alone.
    void optionValuesAreKeyHashes_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<uint>("value");
        QTest::addColumn<QString>("text");
        using O = ZData::EDeviceOptions;
        QTest::newRow("BW") << QByteArray("BW") << uint(O::BANDWIDTH) << "EDeviceOptions::BANDWIDTH";
        QTest::newRow("PC") << QByteArray("PC") << uint(O::MAX_SLICE_POINTS)
                            << "EDeviceOptions::MAX_SLICE_POINTS";
        QTest::newRow("PR") << QByteArray("PR") << uint(O::PRESETS_COUNT) << "EDeviceOptions::PRESETS_COUNT";
        QTest::newRow("SR") << QByteArray("SR") << uint(O::SCAN_RANGE) << "EDeviceOptions::SCAN_RANGE";
        QTest::newRow("RFI") << QByteArray("RFI") << uint(O::RF_INPUT) << "EDeviceOptions::RF_INPUT";
        QTest::newRow("RFO") << QByteArray("RFO") << uint(O::RF_OUTPUT) << "EDeviceOptions::RF_OUTPUT";
        QTest::newRow("RFP") << QByteArray("RFP") << uint(O::RF_INPUT_PORTS)
                             << "EDeviceOptions::RF_INPUT_PORTS";
    }

    void optionValuesAreKeyHashes()
    {
        QFETCH(QByteArray, key);
        QFETCH(uint, value);
        QFETCH(QString, text);
        // The locally written hash is checked first, so a mismatch there points at the enum value
        // rather than at the application's hash.
        QCOMPARE(uint(keyHash(key.constData())), value);
        // The device manager hashes the keys of the options reply with the application's hash.
        QCOMPARE(uint(ZCore::UtilityModules::ZMath::hashStr(key.constData())), value);
        // fromLatin1 maps each byte to the code unit of the same value, so for these ASCII keys
        // the QStringRef overload must reach the same hash as the char pointer one.
        const QString key_text = QString::fromLatin1(key);
        QCOMPARE(uint(ZCore::UtilityModules::ZMath::hashStr(QStringRef(&key_text))), value);
        QCOMPARE(EnumPrinter::toString(ZData::EDeviceOptions(value)), text);
    }

    // Named exchange states print with their "EStates::" prefix and log nothing. The capture is
    // made only after those calls, so only the warning for the unnamed value 16 is expected in it.
    void exchangeStatePrinter()
    {
        using S = ZData::DMM::EStates;
        QCOMPARE(EnumPrinter::toString(S::FREE), QStringLiteral("EStates::FREE"));
        QCOMPARE(EnumPrinter::toString(S::E_PACKET_FAILED), QStringLiteral("EStates::E_PACKET_FAILED"));
        QCOMPARE(EnumPrinter::toString(S::SEND_BUSY), QStringLiteral("EStates::SEND_BUSY"));
        LogCapture log;
        QCOMPARE(EnumPrinter::toString(S(16)), QStringLiteral("16"));
        QCOMPARE(log.lines(), QStringList{UNKNOWN_LINE.arg("ZData::DMM::EStates", "16")});
    }

    // Walks every value from 0 to 15 so both bounds are pinned: 0 and 9 to 15 must not count as
    // errors, and 1 to 8 must.
    void errorStatesAreOneToEight()
    {
        for (int s = 0; s <= 15; ++s)
            QCOMPARE(ZData::DMM::isErrorState(ZData::DMM::EStates(s)), s >= 1 && s <= 8);
    }

    // The texts are translation IDs, not "EDeviceStates::" names, unlike the other printers tested
    // here.
    void deviceStatePrinter()
    {
        // No translator is installed, so the texts are the translation IDs.
        QCOMPARE(EnumPrinter::toString(ZData::EDeviceStates::MAINAPP),
                 QStringLiteral("wb_device_state_mainapp"));
        QCOMPARE(EnumPrinter::toString(ZData::EDeviceStates::BOOTLOADER),
                 QStringLiteral("wb_device_state_bootloader"));
        QCOMPARE(EnumPrinter::toString(ZData::EDeviceStates::UNDEFINED),
                 QStringLiteral("wb_device_state_undef"));
        LogCapture log;
        // 2 lies outside the named states, so it prints as a number and logs one warning.
        QCOMPARE(EnumPrinter::toString(ZData::EDeviceStates(2)), QStringLiteral("2"));
        QCOMPARE(log.lines(), QStringList{UNKNOWN_LINE.arg("ZData::EDeviceStates", "2")});
    }

    // toString yields an identifier-like key and toDisplayName a human name. Many codes with a
    // display name of their own still share the key "DEFAULT", and some keys are the display name
    // itself.
    void deviceTypePrinters_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        QTest::newRow("8") << 8 << "TQ_ALPHA"
                           << "Tovrek TQ Alpha";
        QTest::newRow("9") << 9 << "TQ_BETA"
                           << "Tovrek TQ Beta";
        QTest::newRow("10") << 10 << "DEFAULT"
                            << "Tovrek KMO-G2-Finder";
        QTest::newRow("11") << 11 << "DEFAULT"
                            << "Tovrek KMO-G2-Finder [P]";
        QTest::newRow("12") << 12 << "DEFAULT"
                            << "Tovrek KMO-TG-G2S";
        QTest::newRow("20") << 20 << "DEFAULT"
                            << "Tovrek Gensig-S";
        QTest::newRow("21") << 21 << "DEFAULT"
                            << "Tovrek Gensig-R";
        QTest::newRow("22") << 22 << "DEFAULT"
                            << "Tovrek Resp";
        QTest::newRow("23") << 23 << "VNA_QF"
                            << "Tovrek VNA-QF";
        QTest::newRow("100") << 100 << "VNA_HX1"
                             << "Tovrek VNA-HX1";
        QTest::newRow("102") << 102 << "DEFAULT"
                             << "Tovrek Radkit-V1D";
        QTest::newRow("103") << 103 << "DEFAULT"
                             << "Tovrek Radkit-V2D";
        QTest::newRow("104") << 104 << "KMO_G3"
                             << "Tovrek G3";
        QTest::newRow("107") << 107 << "VNA_HX1_M"
                             << "Tovrek VNA-HX1-M";
        QTest::newRow("108") << 108 << "KMO_G3_MK2"
                             << "Tovrek G3-Mk2";
        QTest::newRow("120") << 120 << "DEFAULT"
                             << "Default";
        QTest::newRow("124") << 124 << "Tovrek G3m"
                             << "Tovrek G3m";
        QTest::newRow("129") << 129 << "DEFAULT"
                             << "Default";
        QTest::newRow("131") << 131 << "Tovrek G3-LC"
                             << "Tovrek G3-LC";
        QTest::newRow("133") << 133 << "Tovrek G3E"
                             << "Tovrek G3E";
        QTest::newRow("140") << 140 << "DEFAULT"
                             << "Default";
        QTest::newRow("unlisted 101") << 101 << "DEFAULT"
                                      << "Default";
        // An unlisted code and 0xFFFF fall back to "DEFAULT" and "Default". Unlike the other
        // printers, that fallback must log nothing.
        QTest::newRow("not yet known 0xFFFF") << 0xFFFF << "DEFAULT"
                                              << "Default";
    }

    // Both printers are checked for the same code under one capture, so neither may warn for any
    // row, listed or not.
    void deviceTypePrinters()
    {
        QFETCH(int, code);
        QFETCH(QString, key);
        QFETCH(QString, name);
        LogCapture log;
        QCOMPARE(EnumPrinter::toString(ZData::EDeviceTypes(code)), key);
        QCOMPARE(EnumPrinter::toDisplayName(ZData::EDeviceTypes(code)), name);
        QVERIFY(log.lines().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestProtocolTables)
#include "tst_protocoltables.moc"
