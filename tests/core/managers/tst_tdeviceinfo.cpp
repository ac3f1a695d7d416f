/*
 * Checks TDeviceInfo, the record the start-up fills about the instrument. The tests cover how
 * setFullType splits a 16-bit type word into a state and a type code while keeping the raw word,
 * and how it settles the silent-update flag from the state it replaces. They also cover which
 * fields clear resets and which it keeps, and the layout of the text toString builds. The first
 * test is table-driven: each row sets a starting state and flag, feeds one word, and compares the
 * four resulting fields.
 */
#include "core/managers/TDeviceInfo.h"

#include <QTest>

using ZData::EDeviceStates;
using ZData::TDeviceInfo;

// Needed so EDeviceStates can be a QTest data column.
Q_DECLARE_METATYPE(ZData::EDeviceStates)

class TestTDeviceInfo : public QObject {
    Q_OBJECT

private slots:
    void setFullType_data()
    {
        QTest::addColumn<EDeviceStates>("before");
        QTest::addColumn<bool>("silent_before");
        QTest::addColumn<int>("word");
        QTest::addColumn<EDeviceStates>("state");
        QTest::addColumn<int>("type_code");
        QTest::addColumn<bool>("silent");
        const auto MAIN = EDeviceStates::MAINAPP;
        const auto BOOT = EDeviceStates::BOOTLOADER;
        const auto UNDEF = EDeviceStates::UNDEFINED;
        // 0x0064 decodes as MAINAPP with type code 100. 0x1064 differs only in bit 0x1000 and
        // decodes as BOOTLOADER with the same type code 100.
        QTest::newRow("main application") << UNDEF << false << 0x0064 << MAIN << 100 << false;
        QTest::newRow("boot loader") << UNDEF << false << 0x1064 << BOOT << 100 << false;
        // 0xF000 has no low bits set, so the type code is 0, yet it still reads as the boot loader
        // and overwrites the earlier MAINAPP.
        QTest::newRow("boot loader of type 0") << MAIN << false << 0xF000 << BOOT << 0 << false;
        // The silent update survives only the step into the boot loader it asked for.
        QTest::newRow("rebooted for the update") << MAIN << true << 0x1064 << BOOT << 100 << true;
        // After a clear the state is UNDEFINED while the flag is kept, so stepping into the boot
        // loader from UNDEFINED also keeps the flag.
        QTest::newRow("after a clear") << UNDEF << true << 0x1064 << BOOT << 100 << true;
        // The flag drops when the device was already in the boot loader before the word came, and
        // also when the word shows the application again.
        QTest::newRow("already in the boot loader") << BOOT << true << 0x1064 << BOOT << 100 << false;
        QTest::newRow("came back in the application") << MAIN << true << 0x0064 << MAIN << 100 << false;
    }

    void setFullType()
    {
        QFETCH(EDeviceStates, before);
        QFETCH(bool, silent_before);
        QFETCH(int, word);
        QFETCH(EDeviceStates, state);
        QFETCH(int, type_code);
        QFETCH(bool, silent);
        TDeviceInfo info;
        info.state = before;
        info.silent_update = silent_before;
        info.setFullType(uint16_t(word));
        // full_type stores the word exactly as given, whatever state and code are derived from it.
        QCOMPARE(info.full_type, uint16_t(word));
        QCOMPARE(info.state, state);
        QCOMPARE(info.type_code, uint16_t(type_code));
        QCOMPARE(info.silent_update, silent);
    }

    // A new start-up forgets what it learns again; the id and the silent-update flag stay.
    void clearKeepsIdAndSilentUpdate()
    {
        TDeviceInfo info;
        info.id = QStringLiteral("1-2-3");
        info.silent_update = true;
        info.firmware_version = ZCore::TVersion{1, 2, 3};
        info.type_info = {ZData::EDeviceClasses::VNA_HX, ZCore::TVersion{1, 2, 3}};
        // Setting a type word first shows that clear actively resets full_type and type_code, to
        // 0xFFFF rather than 0.
        info.setFullType(0x1064);
        info.clear();
        QCOMPARE(info.id, QStringLiteral("1-2-3"));
        QVERIFY(info.silent_update);
        QCOMPARE(info.firmware_version, (ZCore::TVersion{0, 0, 0}));
        QCOMPARE(info.type_info.device_class, ZData::EDeviceClasses::DEFAULT);
        QCOMPARE(info.full_type, uint16_t(0xFFFF));
        QCOMPARE(info.type_code, uint16_t(0xFFFF));
        QCOMPARE(info.state, EDeviceStates::UNDEFINED);
    }

    void text()
    {
        TDeviceInfo info;
        info.id = QStringLiteral("1-2-3");
        info.firmware_version = ZCore::TVersion{1, 2, 3};
        info.type_info = {ZData::EDeviceClasses::VNA_HX, ZCore::TVersion{1, 2, 3}};
        info.setFullType(0x0064);
        const QString text = info.toString();
        // Each label is padded to nine columns, and the text begins with a newline. The Class and
        // State values are left unchecked by matching only this start, one middle span and the
        // end.
        QVERIFY2(text.startsWith(QStringLiteral("\nID:      1-2-3\nClass:   ")), qPrintable(text));
        // The type line gives the name and then the type code in hex, so 100 shows as 0x64.
        QVERIFY2(text.contains(QStringLiteral("\nType:    Tovrek VNA-HX1 [ 0x64 ]\nState:   ")),
                 qPrintable(text));
        QVERIFY2(text.endsWith(QStringLiteral("\nVersion: 1.2.3\n")), qPrintable(text));
    }
};

QTEST_GUILESS_MAIN(TestTDeviceInfo)
#include "tst_tdeviceinfo.moc"
