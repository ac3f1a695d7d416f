// tqs-window's port list: the pseudo-terminals named with --port, offered to the application as the
// instrument's USB ports, every other argument left to the application.
#include "core/managers/MDevice.h"
#include "core/managers/MDeviceMessage.h"
#include "core/managers/dm/SerialPort.h"
#include "core/managers/dmi/MDeviceID.h"

#include "support/InstrumentEmulator.h"
#include "support/LauncherPorts.h"

#include <QSerialPort>
#include <QTest>
#include <vector>

using namespace TqsTest;
using ZData::MDeviceID;
using ZData::DM::TPortInfo;

// Checks how LauncherPorts takes every --port path out of the argument vector in place, and how
// the installed paths appear in the port enumerator as instrument candidates.
class TestLauncherPorts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The managers are initialised before any port is looked up. stopScan leaves MDeviceID
        // ready while the tests call isCandidate themselves.
        QVERIFY(ZData::MDeviceMessage::instance().init());
        QVERIFY(ZData::DM::SerialPort::instance().init());
        QVERIFY(ZData::MDevice::instance().init());
        QVERIFY(MDeviceID::instance().init());
        MDeviceID::instance().stopScan();
    }

    // The installed port list is reset after every test, so a list from one test does not leak
    // into the next.
    void cleanup() { PortListStub::reset(); }

    void takesPortOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QStringList>("left");
        const QString program = QStringLiteral("tqs-window");
        QTest::newRow("one port") << QStringList{program, "--port", "/dev/pts/7", "--ignore_single_instance"}
                                  << true << QStringList{"/dev/pts/7"}
                                  << QStringList{program, "--ignore_single_instance"};
        // Both forms, "--port=PATH" and "--port PATH", are taken in their order of appearance, and
        // an unrelated option keeps its value.
        QTest::newRow("repeated, both spellings")
            << QStringList{program, "--lang", "en", "--port=/dev/pts/3", "--port", "/dev/pts/4"} << true
            << QStringList{"/dev/pts/3", "/dev/pts/4"} << QStringList{program, "--lang", "en"};
        QTest::newRow("none") << QStringList{program, "--ignore_single_instance"} << true << QStringList{}
                              << QStringList{program, "--ignore_single_instance"};
        // Only the exact option is taken; "--ports" is not treated as a prefix match.
        QTest::newRow("similar option kept") << QStringList{program, "--ports", "x"} << true << QStringList{}
                                             << QStringList{program, "--ports", "x"};
        // Failing rows leave paths and left empty, because the test returns before comparing them.
        QTest::newRow("path missing at the end")
            << QStringList{program, "--port"} << false << QStringList{} << QStringList{};
        QTest::newRow("option in place of the path")
            << QStringList{program, "--port", "--ignore_single_instance"} << false << QStringList{}
            << QStringList{};
        QTest::newRow("empty path") << QStringList{program, "--port="} << false << QStringList{}
                                    << QStringList{};
    }

    void takesPortOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, ok);
        QFETCH(QStringList, paths);
        QFETCH(QStringList, left);
        // The byte arrays own the argument text, and argv points into them. storage must not
        // change size once argv is built.
        std::vector<QByteArray> storage;
        for (const QString& argument : qAsConst(arguments))
            storage.push_back(argument.toLocal8Bit());
        std::vector<char*> argv;
        for (QByteArray& bytes : storage)
            argv.push_back(bytes.data());
        // The trailing null follows the C convention that argv[argc] is null; it is checked again
        // after take shrinks argc.
        argv.push_back(nullptr);
        int argc = int(storage.size());

        QStringList taken;
        // take may lower argc and shift the kept arguments down inside argv, and it appends the
        // paths it found to taken.
        QCOMPARE(LauncherPorts::take(argc, argv.data(), taken), ok);
        if (!ok)
            return;
        QCOMPARE(taken, paths);
        QStringList rest;
        for (int i = 0; i < argc; ++i)
            rest << QString::fromLocal8Bit(argv[size_t(i)]);
        QCOMPARE(rest, left);
        // After paths are removed, the shortened vector must still end in a null at the new argc.
        QCOMPARE(argv[size_t(argc)], nullptr);
    }

    // The emulator's pseudo-terminal is an instrument candidate with the instrument's identity, busy
    // only while a serial port holds it.
    void listsThePtyAsTheInstrument()
    {
        // The emulator owns the pseudo-terminal, so it must live until the test ends.
        InstrumentEmulator emulator;
        const QString path = emulator.openPty();
        QVERIFY(!path.isEmpty());
        LauncherPorts::install({path});

        const TPortInfo port = ZData::DM::IPortEnumerator::current().find(path);
        QCOMPARE(port.name, path);
        QCOMPARE(port.vendor_id, quint16(0x0483));
        QCOMPARE(port.product_id, quint16(0x5740));
        QVERIFY(port.has_vendor_id && port.has_product_id);
        QVERIFY(port.manufacturer.startsWith(QLatin1String("STMicro")));
        QVERIFY(!port.busy);
        // The enumerator lists exactly the one installed path and nothing else.
        QCOMPARE(ZData::DM::IPortEnumerator::current().availablePorts().size(), 1);
        QVERIFY(MDeviceID::instance().isCandidate(port));

        // Opening the terminal is what makes find report it as busy; the test expects a busy port
        // to stop being a candidate, and to become free again once the port is closed.
        QSerialPort serial(path);
        QVERIFY(serial.open(QIODevice::ReadWrite));
        const TPortInfo held = ZData::DM::IPortEnumerator::current().find(path);
        QVERIFY(held.busy);
        QVERIFY(!MDeviceID::instance().isCandidate(held));
        serial.close();
        QVERIFY(!ZData::DM::IPortEnumerator::current().find(path).busy);
    }
};

QTEST_GUILESS_MAIN(TestLauncherPorts)
#include "tst_launcher_ports.moc"
