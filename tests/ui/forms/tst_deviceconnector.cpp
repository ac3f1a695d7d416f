// The device connector dialog on its real form: the serial list fed by the identification, a serial
// connect to the instrument emulator on a pseudo-terminal, the TCP entry against the emulator's HTTP
// bridge, the address history with its completions, and the dialog's settings.
#include "core/common/modules/UI.h"
#include "core/managers/MDevice.h"
#include "core/managers/MLocalization.h"
#include "core/managers/MSettings.h"
#include "core/managers/dm/SerialPort.h"
#include "core/managers/dm/TcpLink.h"
#include "core/managers/dmi/MDeviceID.h"
#include "core/managers/stm/ZSettings.h"
#include "ui/forms/DeviceConnector.h"
#include "ui/forms/MainWindow.h"

#include "support/DeviceLinkInit.h"
#include "support/EventLoopWatch.h"
#include "support/EventWait.h"
#include "support/InstrumentEmulator.h"
#include "support/LogCapture.h"
#include "support/PortListStub.h"
#include "support/RecordingBoxPresenter.h"
#include "support/SilentPort.h"
#include "support/WidgetLooks.h"

#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using TqsTest::EventLoopWatch;
using TqsTest::InstrumentEmulator;
using TqsTest::SilentPort;
using ZData::DM::SerialPort;
using ZData::DM::TcpLink;
using ZData::DMI::IDDeviceInfo;

namespace {

// The bridge's open time-out in the tests of an unreachable bridge.
constexpr quint32 OPEN_TIMEOUT_MS = 300;

constexpr int WAIT_MS = 20000;

template <typename T> T* child(const QWidget& dialog, const char* name)
{
    T* widget = dialog.findChild<T*>(QLatin1String(name));
    if (!widget)
        qWarning("no widget %s", name);
    return widget;
}

QComboBox* deviceList(const QWidget& dialog)
{
    return child<QComboBox>(dialog, "comb_device_info");
}

QString labelText(const QWidget& dialog, const char* name)
{
    return child<QLabel>(dialog, name)->text();
}

QStringList listedIds(const QWidget& dialog)
{
    QStringList ids;
    const QComboBox* list = deviceList(dialog);
    for (int i = 0; i < list->count(); ++i)
        ids << list->itemData(i, Qt::UserRole).toString();
    return ids;
}

IDDeviceInfo record(const QString& id, quint16 type_code = 100)
{
    IDDeviceInfo info;
    info.device_id = id;
    info.type_code = type_code;
    return info;
}

void identify(const QString& id)
{
    emit ZData::MDeviceID::instance().signalIdentifiedDevice(record(id));
}

// The completions the address field offers, in order.
QStringList completionHosts(const DeviceConnector& dialog)
{
    QStringList hosts;
    const QAbstractItemModel* model = dialog.tcpCompleter()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        hosts << model->index(row, 0).data().toString();
    return hosts;
}

// The history text of the live profile, null when the key is missing.
QString storedHistory()
{
    ZCore::ZSettings* live = ZCore::MSettings::instance().settings();
    if (!live)
        return QString();
    live->beginGroup(QStringLiteral("Window"));
    live->beginGroup(QStringLiteral("Connection"));
    const YAML::Node node = live->value(QStringLiteral("tcp_history"));
    const QString text = node.IsScalar() ? node.as<QString>() : QString();
    live->endGroup();
    live->endGroup();
    return text;
}

void storeConnectionKey(const QString& key, const QString& value)
{
    ZCore::ZSettings* live = ZCore::MSettings::instance().settings();
    QVERIFY(live);
    live->beginGroup(QStringLiteral("Window"));
    live->beginGroup(QStringLiteral("Connection"));
    live->setValue(key, value);
    live->endGroup();
    live->endGroup();
}

void removeConnectionKeys()
{
    ZCore::ZSettings* live = ZCore::MSettings::instance().settings();
    if (!live)
        return;
    live->beginGroup(QStringLiteral("Window"));
    live->beginGroup(QStringLiteral("Connection"));
    live->remove(QStringLiteral("tcp_history"));
    live->remove(QStringLiteral("geometry"));
    live->endGroup();
    live->endGroup();
}

QStringList numberedEntries(int count)
{
    QStringList entries;
    for (int i = 1; i <= count; ++i)
        entries << QStringLiteral("10.0.0.%1:80").arg(i);
    return entries;
}

void loadLanguage(const QString& language)
{
    ZCore::MLocalization& localization = ZCore::MLocalization::instance();
    localization.loadLanguage(localization.trFilePath(language));
}

} // namespace

class TestDeviceConnector : public QObject {
    Q_OBJECT

    QTemporaryDir _data;
    PortListStub* _ports = nullptr;

    std::unique_ptr<DeviceConnector> makeDialog()
    {
        auto dialog = std::make_unique<DeviceConnector>();
        dialog->setRescanLockInterval(50);
        return dialog;
    }

    // Opens the emulator's bridge link through the dialog's TCP tab and waits for the dialog to close.
    void fillTcpFields(DeviceConnector& dialog, const QString& host, const QString& port)
    {
        child<QTabWidget>(dialog, "transport_tabs")->setCurrentIndex(1);
        child<QLineEdit>(dialog, "edit_ip_address")->setText(host);
        child<QLineEdit>(dialog, "edit_port")->setText(port);
    }

    // The emulator's pseudo-terminal listed through the port seam, busy while any port here holds it (the
    // identification runs too, as the system listing says); empty when it could not be opened.
    QString listEmulator(InstrumentEmulator& emulator)
    {
        const QString path = emulator.openPty();
        if (!path.isEmpty()) {
            _ports->ports = {PortListStub::instrumentPort(path)};
            _ports->busy = &PortListStub::lockHeld;
        }
        return path;
    }

    void closeTcpLink()
    {
        TcpLink& link = TcpLink::instance();
        if (!link.isOpen())
            return;
        QSignalSpy closed(&link, &TcpLink::signalClosed);
        link.close();
        QTRY_VERIFY_WITH_TIMEOUT(closed.count() >= 1 || !link.isOpen(), WAIT_MS);
    }

private slots:
    void initTestCase()
    {
        RecordingBoxPresenter::install();
        QVERIFY(_data.isValid());
        ZCore::MSettings::instance().setDataDir(_data.path());
        QVERIFY(ZCore::MSettings::instance().init());
        QVERIFY(ZCore::MLocalization::instance().init());
        ZCore::MLocalization::instance().loadDefaultLanguage();
        _ports = PortListStub::install();
        using namespace TqsTest::LinkPart;
        QVERIFY(TqsTest::initDeviceLink(Configurator | Serial | Connection | Device | Identification));
        ZData::MDeviceID::instance().setScanInterval(100);
        ZData::MDeviceID::instance().setReplyTimeout(500);
        QVERIFY(TcpLink::instance().init());
        QVERIFY(ZCore::MSettings::instance().settings());
    }

    void cleanup()
    {
        closeTcpLink();
        TcpLink::instance().setOpenTimeout(TcpLink::OPEN_TIMEOUT_MS);
        _ports->ports.clear();
        _ports->busy = nullptr;
        removeConnectionKeys();
        loadLanguage(QStringLiteral("en"));
    }

    void cleanupTestCase() { PortListStub::reset(); }

    // A connect for an instrument the identification no longer knows hands the empty record on.
    void serialConnectForAVanishedInstrument()
    {
        auto dialog = makeDialog();
        dialog->show();
        identify(QStringLiteral("7-7-7"));
        SerialPort& port = SerialPort::instance();
        port.config().port_name = QStringLiteral("/dev/null-before");
        QTest::mouseClick(child<QPushButton>(*dialog, "btn_connect"), Qt::LeftButton);
        QVERIFY(port.config().port_name.isEmpty());
        QVERIFY(!port.port().isOpen());
        QVERIFY(!dialog->isVisible());
        QCOMPARE(deviceList(*dialog)->count(), 0);

        // Shown again, the dialog stays on the tab the user picked, not the one of that connect.
        child<QTabWidget>(*dialog, "transport_tabs")->setCurrentIndex(1);
        dialog->show();
        QCOMPARE(child<QTabWidget>(*dialog, "transport_tabs")->currentIndex(), 1);
    }

    void listOrderAndDuplicates_data()
    {
        QTest::addColumn<QStringList>("identified");
        const QStringList expected{"10-1-1", "2-1-1", "3-1-1"};
        QTest::newRow("ascending numbers") << QStringList{"2-1-1", "3-1-1", "10-1-1"};
        QTest::newRow("largest first") << QStringList{"10-1-1", "3-1-1", "2-1-1"};
        QTest::newRow("largest between") << QStringList{"3-1-1", "10-1-1", "2-1-1"};
        QTest::newRow("duplicates") << QStringList{"2-1-1", "2-1-1", "10-1-1", "3-1-1", "10-1-1"};
    }

    // Sorted by plain text comparison, one entry per device ID; removing the last shows the empty record.
    void listOrderAndDuplicates()
    {
        QFETCH(QStringList, identified);
        auto dialog = makeDialog();
        for (const QString& id : identified)
            identify(id);
        QCOMPARE(listedIds(*dialog), (QStringList{"10-1-1", "2-1-1", "3-1-1"}));
        QCOMPARE(deviceList(*dialog)->itemText(0), QStringLiteral("10-1-1\nTovrek VNA-HX1"));
        QVERIFY(child<QPushButton>(*dialog, "btn_connect")->isEnabled());

        for (const char* id : {"2-1-1", "10-1-1", "3-1-1"})
            emit ZData::MDeviceID::instance().signalRemovingDevice(record(id));
        QCOMPARE(deviceList(*dialog)->count(), 0);
        QCOMPARE(labelText(*dialog, "l_state"), QStringLiteral("Undefined"));
        QCOMPARE(labelText(*dialog, "l_module"), QStringLiteral("Default"));
        QCOMPARE(labelText(*dialog, "l_fw_version"), QStringLiteral("0.0.0"));
        QVERIFY(!child<QPushButton>(*dialog, "btn_connect")->isEnabled());
    }

    // A new instrument does not take the current entry away from the one shown.
    void laterInstrumentKeepsTheShownEntry()
    {
        auto dialog = makeDialog();
        identify(QStringLiteral("5-1-1"));
        identify(QStringLiteral("1-1-1"));
        QComboBox* list = deviceList(*dialog);
        QCOMPARE(listedIds(*dialog), (QStringList{"1-1-1", "5-1-1"}));
        // The combo box shows its first entry; the selection it reports changes only by the user.
        list->setCurrentIndex(1);
        identify(QStringLiteral("0-1-1"));
        QCOMPARE(list->currentData().toString(), QStringLiteral("5-1-1"));
    }

    void connectButton_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("instruments");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("port");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<int>("pending_port");

        QTest::newRow("serial empty") << 0 << 0 << QString() << QString() << false << QString() << 80;
        QTest::newRow("serial filled") << 0 << 1 << QString() << QString() << true << QString() << 80;
        QTest::newRow("tcp ignores the serial list")
            << 1 << 1 << QString() << "8080" << false << "IP address is empty" << 8080;
        const QString invalid = QStringLiteral("Invalid port number");
        const QString empty_host = QStringLiteral("IP address is empty");
        struct Port {
            const char* text;
            bool valid;
            int pending;
        };
        const Port ports[] = {{"", false, 80},    {"0", false, 0},    {"65536", false, 80},
                              {"abc", false, 80}, {" 80 ", true, 80}, {"8080", true, 8080}};
        for (const char* host : {"", "  ", "10.0.0.1", " 10.0.0.1 "}) {
            const bool has_host = !QString::fromLatin1(host).trimmed().isEmpty();
            for (const Port& port : ports) {
                const QString refusal = !has_host ? empty_host : (port.valid ? QString() : invalid);
                QTest::addRow("host '%s' port '%s'", host, port.text)
                    << 1 << 0 << QString::fromLatin1(host) << QString::fromLatin1(port.text)
                    << (has_host && port.valid) << refusal << port.pending;
            }
        }
    }

    // Enabled by the list on the serial tab and by the fields on the TCP tab; the connect step refuses
    // what the button would refuse, with its status text.
    void connectButton()
    {
        QFETCH(int, tab);
        QFETCH(int, instruments);
        QFETCH(QString, host);
        QFETCH(QString, port);
        QFETCH(bool, enabled);
        QFETCH(QString, refusal);
        QFETCH(int, pending_port);

        auto dialog = makeDialog();
        for (int i = 0; i < instruments; ++i)
            identify(QStringLiteral("4-4-%1").arg(i));
        fillTcpFields(*dialog, host, port);
        child<QTabWidget>(*dialog, "transport_tabs")->setCurrentIndex(tab);
        QCOMPARE(child<QPushButton>(*dialog, "btn_connect")->isEnabled(), enabled);
        QCOMPARE(int(dialog->tcpPort()), pending_port);
        QCOMPARE(dialog->tcpAddress(), host.trimmed().isEmpty()
                                           ? QString()
                                           : QStringLiteral("%1:%2").arg(host.trimmed()).arg(pending_port));

        if (tab != 1 || refusal.isEmpty())
            return;
        QSignalSpy opening(&TcpLink::instance(), &TcpLink::signalOpening);
        dialog->slotUiConnectDevice();
        QCOMPARE(labelText(*dialog, "l_tcp_status"), refusal);
        QCOMPARE(opening.count(), 0);
        QVERIFY(ZData::MDeviceID::instance().isScanning());
    }

    void history_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("hosts");

        const QStringList ten = numberedEntries(10);
        QStringList ten_after = QStringList{"10.0.0.99:80"} + ten.mid(0, 9);
        QStringList ten_hosts;
        for (const QString& entry : ten_after)
            ten_hosts << entry.section(':', 0, 0);
        QTest::newRow("new entry drops the oldest")
            << ten.join('\n') << "10.0.0.99" << 80 << ten_after << ten_hosts;
        QTest::newRow("known entry moves to the front")
            << "a:1\nb:2\nc:3"
            << "c" << 3 << QStringList{"c:3", "a:1", "b:2"} << QStringList{"c", "a", "b"};
        QTest::newRow("two ports of one host")
            << "192.168.1.10:80"
            << "192.168.1.10" << 8080 << QStringList{"192.168.1.10:8080", "192.168.1.10:80"}
            << QStringList{"192.168.1.10"};

        const QStringList fifteen = numberedEntries(15);
        QStringList fifteen_hosts;
        for (const QString& entry : fifteen)
            fifteen_hosts << entry.section(':', 0, 0);
        QTest::newRow("long profile kept until a connect")
            << fifteen.join('\n') << "" << 0 << fifteen << fifteen_hosts;
        QTest::newRow("long profile trimmed by a connect")
            << fifteen.join('\n') << "10.0.0.1" << 80 << QStringList(fifteen.mid(0, 10))
            << QStringList(fifteen_hosts.mid(0, 10));
        QTest::newRow("blank lines dropped") << "\na:1\n\n\nb:2\n"
                                             << "" << 0 << QStringList{"a:1", "b:2"} << QStringList{"a", "b"};
        QTest::newRow("hosts compared case-sensitively")
            << "Host:1\nhost:2\nHost:3"
            << "" << 0 << QStringList{"Host:1", "host:2", "Host:3"} << QStringList{"Host", "host"};
        QTest::newRow("entries without a host part")
            << ":8080\nplain\n[::1]:80"
            << "" << 0 << QStringList{":8080", "plain", "[::1]:80"} << QStringList{":8080", "plain", "[::1]"};
        QTest::newRow("port 0 and empty host are not recorded")
            << "a:1"
            << "" << 80 << QStringList{"a:1"} << QStringList{"a"};
        QTest::newRow("port 0 is not recorded") << "a:1"
                                                << "b" << 0 << QStringList{"a:1"} << QStringList{"a"};
    }

    // The history as restored from the profile, after one recorded address, and the hosts it offers.
    void history()
    {
        QFETCH(QString, stored);
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, hosts);

        storeConnectionKey(QStringLiteral("tcp_history"), stored);
        auto dialog = makeDialog();
        dialog->restoreSettings();
        dialog->addTcpHistoryEntry(host, quint16(port));
        QCOMPARE(dialog->tcpHistory(), expected);
        QCOMPARE(completionHosts(*dialog), hosts);
        const bool recorded = !host.isEmpty() && port != 0;
        QCOMPARE(storedHistory(), recorded ? expected.join('\n') : stored);
    }

    // The constructor reads the history when the profile is already loaded.
    void constructionLoadsTheHistory()
    {
        storeConnectionKey(QStringLiteral("tcp_history"), QStringLiteral("h1:81\n\nh2:82"));
        auto dialog = makeDialog();
        QCOMPARE(dialog->tcpHistory(), (QStringList{"h1:81", "h2:82"}));
        QCOMPARE(completionHosts(*dialog), (QStringList{"h1", "h2"}));
    }

    // Completions are case-insensitive and match anywhere in the host.
    void completerMatchesAnywhereIgnoringCase()
    {
        storeConnectionKey(QStringLiteral("tcp_history"), QStringLiteral("Bridge.lan:80\n192.168.1.10:80"));
        auto dialog = makeDialog();
        QCompleter* completer = dialog->tcpCompleter();
        QCOMPARE(completer->widget(), child<QLineEdit>(*dialog, "edit_ip_address"));
        completer->setCompletionPrefix(QStringLiteral("IDGE"));
        QCOMPARE(completer->completionCount(), 1);
        QCOMPARE(completer->currentCompletion(), QStringLiteral("Bridge.lan"));
        completer->setCompletionPrefix(QStringLiteral("168.1"));
        QCOMPARE(completer->currentCompletion(), QStringLiteral("192.168.1.10"));
    }

    void portFromHistory_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("port");
        QTest::newRow("newest usable entry") << "10.0.0.1"
                                             << "8081";
        QTest::newRow("trimmed host") << " 10.0.0.12 "
                                      << "80";
        QTest::newRow("prefix of another host") << "10.0.0"
                                                << "7";
        QTest::newRow("only a longer host") << "10.0.0.2"
                                            << "7";
        QTest::newRow("case-sensitive") << "BRIDGE"
                                        << "7";
        QTest::newRow("empty host") << ""
                                    << "7";
    }

    // Leaving the address field takes the port of the newest entry whose host is exactly the typed one.
    void portFromHistory()
    {
        QFETCH(QString, typed);
        QFETCH(QString, port);
        storeConnectionKey(QStringLiteral("tcp_history"),
                           QStringLiteral("10.0.0.12:80\n10.0.0.1:bad\n10.0.0.1:0\n10.0.0.1:8081\n"
                                          "10.0.0.1:9000\n10.0.0.22:5\nbridge:44"));
        auto dialog = makeDialog();
        auto* host_edit = child<QLineEdit>(*dialog, "edit_ip_address");
        auto* port_edit = child<QLineEdit>(*dialog, "edit_port");
        port_edit->setText(QStringLiteral("7"));
        host_edit->setText(typed);
        emit host_edit->editingFinished();
        QCOMPARE(port_edit->text(), port);
        QCOMPARE(int(dialog->tcpPort()), port.toInt());
    }

    void firstEntryFillsEmptyFields_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("port");
        QTest::newRow("newest entry") << "h1:81\nh2:82"
                                      << ""
                                      << "h1"
                                      << "81";
        QTest::newRow("typed host kept") << "h1:81"
                                         << "mine"
                                         << "mine"
                                         << "";
        QTest::newRow("entry without a host") << ":8080\nh2:82"
                                              << ""
                                              << ""
                                              << "";
        QTest::newRow("last colon splits") << "[::1]:80"
                                           << ""
                                           << "[::1]"
                                           << "80";
        QTest::newRow("no history") << ""
                                    << ""
                                    << ""
                                    << "";
    }

    // Shown with an empty address, the dialog offers the newest entry.
    void firstEntryFillsEmptyFields()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(QString, host);
        QFETCH(QString, port);
        storeConnectionKey(QStringLiteral("tcp_history"), stored);
        auto dialog = makeDialog();
        child<QLineEdit>(*dialog, "edit_ip_address")->setText(typed);
        dialog->show();
        QCOMPARE(child<QLineEdit>(*dialog, "edit_ip_address")->text(), host);
        QCOMPARE(child<QLineEdit>(*dialog, "edit_port")->text(), port);
        dialog->close();
    }

    // A language load retranslates the texts and keeps the typed address, port and tab.
    void retranslationKeepsTheAddress()
    {
        auto dialog = makeDialog();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Select device.."));
        fillTcpFields(*dialog, QStringLiteral("10.0.0.1"), QStringLiteral("8080"));
        QCOMPARE(int(dialog->tcpPort()), 8080);
        loadLanguage(QStringLiteral("ru"));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Выберите устройство.."));
        QCOMPARE(labelText(*dialog, "label_3"), QStringLiteral("Текущая\nверсия:"));
        QCOMPARE(child<QPushButton>(*dialog, "btn_connect")->text(), QStringLiteral("  Подключиться"));
        QCOMPARE(child<QTabWidget>(*dialog, "transport_tabs")->tabText(1), QStringLiteral("TCP/IP"));
        QCOMPARE(child<QLineEdit>(*dialog, "edit_ip_address")->placeholderText(),
                 QStringLiteral("192.168.1.10"));
        QCOMPARE(child<QLineEdit>(*dialog, "edit_port")->text(), QStringLiteral("8080"));
        QCOMPARE(int(dialog->tcpPort()), 8080);
        QCOMPARE(child<QLineEdit>(*dialog, "edit_ip_address")->text(), QStringLiteral("10.0.0.1"));
        QCOMPARE(child<QTabWidget>(*dialog, "transport_tabs")->currentIndex(), 1);
        QVERIFY(child<QPushButton>(*dialog, "btn_connect")->isEnabled());
    }

    // Of the form's widgets only the device list carries a style sheet.
    void formStyleSheets()
    {
        auto dialog = makeDialog();
        QStringList styled;
        for (const QWidget* widget : dialog->findChildren<QWidget*>())
            if (!widget->styleSheet().isEmpty())
                styled << widget->objectName();
        QCOMPARE(styled, QStringList{"comb_device_info"});
        QCOMPARE(deviceList(*dialog)->styleSheet(), QStringLiteral("QComboBox {\n    combobox-popup: 0;\n}"));
    }

    // Refresh starts the scan and stays disabled for the lock interval.
    void refreshIsLockedForAWhile()
    {
        auto dialog = makeDialog();
        dialog->setRescanLockInterval(1500);
        ZData::MDeviceID::instance().stopScan();
        auto* refresh = child<QPushButton>(*dialog, "btn_refresh");
        QTest::mouseClick(refresh, Qt::LeftButton);
        QVERIFY(ZData::MDeviceID::instance().isScanning());
        QVERIFY(!refresh->isEnabled());
        TqsTest::wait(50);
        QVERIFY(!refresh->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(refresh->isEnabled(), WAIT_MS);
    }

    // The history is the restored profile's: a restore replaces what the dialog held, a profile without
    // the key leaves none, and an address that opened is written into the profile only.
    void historyFollowsTheRestoredProfile()
    {
        auto dialog = makeDialog();
        dialog->addTcpHistoryEntry(QStringLiteral("192.168.7.7"), 8080);
        QCOMPARE(storedHistory(), QStringLiteral("192.168.7.7:8080"));
        storeConnectionKey(QStringLiteral("tcp_history"), QStringLiteral("10.1.1.1:80"));
        dialog->restoreSettings();
        QCOMPARE(dialog->tcpHistory(), QStringList{"10.1.1.1:80"});
        QCOMPARE(completionHosts(*dialog), QStringList{"10.1.1.1"});

        removeConnectionKeys();
        dialog->restoreSettings();
        QCOMPARE(dialog->tcpHistory(), QStringList());
        QCOMPARE(completionHosts(*dialog), QStringList());
        // Only the class folders live in the profiles root.
        const QString root = ZCore::MSettings::instance().getProfilesRootDir();
        QCOMPARE(QDir(root).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // Closing saves geometry and history; another dialog restores both.
    void settingsRoundTrip()
    {
        auto first = makeDialog();
        first->show();
        first->setGeometry(QRect(40, 60, 700, 320));
        first->addTcpHistoryEntry(QStringLiteral("h2"), 82);
        first->addTcpHistoryEntry(QStringLiteral("h1"), 81);
        LogCapture log;
        first->close();
        QVERIFY(
            log.contains(QtInfoMsg, QStringLiteral("DeviceConnector >> DeviceConnector::saveSettings..")));

        auto second = makeDialog();
        second->restoreSettings();
        QVERIFY(
            log.contains(QtInfoMsg, QStringLiteral("DeviceConnector >> DeviceConnector::restoreSettings..")));
        QCOMPARE(second->tcpHistory(), (QStringList{"h1:81", "h2:82"}));
        QCOMPARE(completionHosts(*second), (QStringList{"h1", "h2"}));
        QCOMPARE(second->geometry().size(), QSize(700, 320));
        QCOMPARE(second->geometry().topLeft(), QPoint(40, 60));
    }

    // A geometry stored for a screen that is gone comes back onto the primary screen; none at all
    // centres the dialog.
    void restoredGeometryLandsOnAScreen_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::newRow("off-screen geometry") << true;
        QTest::newRow("no geometry") << false;
    }

    void restoredGeometryLandsOnAScreen()
    {
        QFETCH(bool, stored);
        if (stored) {
            QWidget far;
            far.setGeometry(QRect(50000, 50000, 660, 310));
            storeConnectionKey(QStringLiteral("geometry"), QString::fromLatin1(far.saveGeometry().toHex()));
        }
        auto dialog = makeDialog();
        dialog->restoreSettings();
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QVERIFY2(screen.contains(dialog->frameGeometry()),
                 qPrintable(QStringLiteral("at %1,%2").arg(dialog->x()).arg(dialog->y())));
        if (!stored)
            QVERIFY((dialog->frameGeometry().center() - screen.center()).manhattanLength() <= 2);
    }

    // The emulator on a pseudo-terminal, listed through the port seam, is identified into the list;
    // Connect opens it through the serial port and the main window shows the link; Disconnect closes it.
    void serialConnectEndToEnd()
    {
        InstrumentEmulator emulator(100);
        const QString path = listEmulator(emulator);
        QVERIFY(!path.isEmpty());
        SerialPort& port = SerialPort::instance();

        MainWindow window;
        auto* dialog = window.findChild<DeviceConnector*>();
        QVERIFY(dialog);
        dialog->setRescanLockInterval(50);
        QComboBox* list = deviceList(*dialog);
        QTRY_COMPARE_WITH_TIMEOUT(list->count(), 1, WAIT_MS);
        QCOMPARE(list->itemText(0), QStringLiteral("1-2-3\nTovrek VNA-HX1"));
        QCOMPARE(list->itemData(0, Qt::UserRole).toString(), QStringLiteral("1-2-3"));
        // Inserted with the list's signals blocked, yet the details show.
        QCOMPARE(labelText(*dialog, "l_state"), QStringLiteral("Main app"));
        QCOMPARE(labelText(*dialog, "l_module"), QStringLiteral("Tovrek VNA HX"));
        QCOMPARE(labelText(*dialog, "l_fw_version"), QStringLiteral("1.2.3"));

        auto* window_connect = child<QPushButton>(window, "b_connect_device");
        QTest::mouseClick(window_connect, Qt::LeftButton);
        QVERIFY(dialog->isVisible());
        auto* connect = child<QPushButton>(*dialog, "btn_connect");
        auto* disconnect = child<QPushButton>(*dialog, "btn_disconnect");
        QVERIFY(connect->isVisible());
        QVERIFY(!disconnect->isVisible());
        QVERIFY(connect->isEnabled());

        QTest::mouseClick(connect, Qt::LeftButton);
        QCOMPARE(port.config().port_name, path);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(list->count(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(WidgetLooks::buttonColourInAllGroups(window_connect, Qt::green), WAIT_MS);
        QVERIFY(port.port().isOpen());

        QTest::mouseClick(window_connect, Qt::LeftButton);
        QVERIFY(dialog->isVisible());
        QVERIFY(disconnect->isVisible());
        QVERIFY(!connect->isVisible());
        QSignalSpy closed(&port, &SerialPort::signalClosed);
        QTest::mouseClick(disconnect, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, WAIT_MS);
        QVERIFY(connect->isVisible());
        QVERIFY(!disconnect->isVisible());
        QVERIFY(dialog->isVisible());
        QVERIFY(!port.port().isOpen());
        // The closed port is free again and the scan lists the instrument once more.
        QTRY_COMPARE_WITH_TIMEOUT(list->count(), 1, WAIT_MS);
        dialog->close();
    }

    // After the port was lost and the instrument reconnected on its own, the dialog shows the connected
    // instrument (its entry, state, class and firmware), also once the scan no longer finds its busy port;
    // after a disconnect the scan's list takes over again.
    void connectedInstrumentShownAfterAReconnection()
    {
        InstrumentEmulator emulator(100);
        QVERIFY(!listEmulator(emulator).isEmpty());
        SerialPort& port = SerialPort::instance();

        MainWindow window;
        auto* dialog = window.findChild<DeviceConnector*>();
        QVERIFY(dialog);
        QComboBox* list = deviceList(*dialog);
        QTRY_COMPARE_WITH_TIMEOUT(list->count(), 1, WAIT_MS);
        dialog->open();
        QSignalSpy started(&ZData::MDevice::instance(), &ZData::MDevice::signalStartupFinished);
        QTest::mouseClick(child<QPushButton>(*dialog, "btn_connect"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, WAIT_MS);

        const auto expectConnected = [&] {
            QCOMPARE(listedIds(*dialog), QStringList{"1-2-3"});
            QCOMPARE(list->currentText(), QStringLiteral("1-2-3\nTovrek VNA-HX1"));
            QCOMPARE(labelText(*dialog, "l_state"), QStringLiteral("Main app"));
            QCOMPARE(labelText(*dialog, "l_module"), QStringLiteral("Tovrek VNA HX"));
            QCOMPARE(labelText(*dialog, "l_fw_version"), QStringLiteral("1.2.3"));
        };
        // Scan rounds pass while the port is busy with the link.
        TqsTest::wait(500);
        expectConnected();

        // The port is lost; the connection manager finds the instrument again and reopens it.
        port.slotErrorOccurred(QSerialPort::ResourceError);
        QTRY_COMPARE_WITH_TIMEOUT(started.count(), 2, WAIT_MS);
        QVERIFY(port.port().isOpen());
        TqsTest::wait(500);
        dialog->open();
        QVERIFY(child<QPushButton>(*dialog, "btn_disconnect")->isVisible());
        expectConnected();

        QSignalSpy closed(&port, &SerialPort::signalClosed);
        QTest::mouseClick(child<QPushButton>(*dialog, "btn_disconnect"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, WAIT_MS);
        // The free port is scanned again and the instrument listed as found.
        QTRY_COMPARE_WITH_TIMEOUT(listedIds(*dialog), QStringList{"1-2-3"}, WAIT_MS);
        QCOMPARE(labelText(*dialog, "l_state"), QStringLiteral("Main app"));
        dialog->close();
    }

    // Connecting over the emulator's bridge names the address, closes the dialog and records the address;
    // a refused attempt, or one at a bridge whose host is gone (its port takes no connection), keeps the
    // dialog open and records nothing, and the window stays served while the first connection is made.
    void tcpOverTheBridge_data()
    {
        QTest::addColumn<bool>("refusing");
        QTest::addColumn<bool>("unreachable");
        QTest::addColumn<bool>("edit_during_attempt");
        QTest::newRow("opens") << false << false << false;
        QTest::newRow("host edited while connecting") << false << false << true;
        QTest::newRow("bridge refusing") << true << false << false;
        QTest::newRow("bridge unreachable") << false << true << false;
    }

    void tcpOverTheBridge()
    {
        QFETCH(bool, refusing);
        QFETCH(bool, unreachable);
        QFETCH(bool, edit_during_attempt);

        InstrumentEmulator emulator(100);
        QVERIFY(emulator.startHttp());
        emulator.setHttpRefusing(refusing);
        quint16 port = emulator.httpPort();
        SilentPort silent;
        if (unreachable) {
            QVERIFY(silent.listen());
            port = silent.port();
            TcpLink::instance().setOpenTimeout(OPEN_TIMEOUT_MS);
        }
        const QString address = QStringLiteral("127.0.0.1:%1").arg(port);

        auto dialog = makeDialog();
        dialog->show();
        fillTcpFields(*dialog, QStringLiteral("127.0.0.1"), QString::number(port));
        QSignalSpy opened(&TcpLink::instance(), &TcpLink::signalOpened);
        QSignalSpy started(&ZData::MDevice::instance(), &ZData::MDevice::signalStartupFinished);
        EventLoopWatch watch;
        watch.start();
        QTest::mouseClick(child<QPushButton>(*dialog, "btn_connect"), Qt::LeftButton);
        // The history as the link opens: the device's start-up then loads its class's profile, which keeps a
        // history of its own.
        QStringList history_at_open;
        QString stored_at_open;
        QObject reader;
        connect(&TcpLink::instance(), &TcpLink::signalOpened, &reader, [&] {
            history_at_open = dialog->tcpHistory();
            stored_at_open = storedHistory();
        });
        // The first connection is made on the event loop.
        QCOMPARE(labelText(*dialog, "l_tcp_status"), QStringLiteral("Connecting..."));
        QVERIFY(!ZData::MDeviceID::instance().isScanning());
        if (edit_during_attempt) {
            child<QLineEdit>(*dialog, "edit_ip_address")->setText(QStringLiteral("10.9.9.9"));
            child<QLineEdit>(*dialog, "edit_port")->setText(QStringLiteral("9"));
        }

        if (refusing || unreachable) {
            QTRY_COMPARE_WITH_TIMEOUT(labelText(*dialog, "l_tcp_status"), QStringLiteral("Lost connection"),
                                      WAIT_MS);
            watch.stop();
            // Well below the open time-out a blocking connect would hold the window for, and above what a
            // loaded machine's scheduling alone adds (bench_livesweep times the real stall).
            QVERIFY2(watch.longestGapMs() <= OPEN_TIMEOUT_MS * 2 / 3,
                     qPrintable(QString::number(watch.longestGapMs())));
            QVERIFY(dialog->isVisible());
            QVERIFY(dialog->tcpHistory().isEmpty());
            QVERIFY(storedHistory().isEmpty());
            QVERIFY(child<QPushButton>(*dialog, "btn_connect")->isVisible());
            QVERIFY(!TcpLink::instance().isOpen());
            // The serial scan stays stopped until Refresh.
            QVERIFY(!ZData::MDeviceID::instance().isScanning());
            QTest::mouseClick(child<QPushButton>(*dialog, "btn_refresh"), Qt::LeftButton);
            QVERIFY(ZData::MDeviceID::instance().isScanning());
            QCOMPARE(opened.count(), 0);
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), WAIT_MS);
        QCOMPARE(opened.count(), 1);
        // The device's start-up loads its class's language, which retranslates the dialog: the status
        // still reads connected.
        QTRY_VERIFY_WITH_TIMEOUT(started.count() == 1, WAIT_MS);
        loadLanguage(QStringLiteral("en"));
        QCOMPARE(labelText(*dialog, "l_tcp_status"), QStringLiteral("Connected to %1").arg(address));
        QCOMPARE(history_at_open, QStringList{address});
        QCOMPARE(stored_at_open, address);
        QVERIFY(child<QPushButton>(*dialog, "btn_disconnect")->isVisibleTo(dialog.get()));

        // Reopened while the link is open: the disconnect button and the connected text.
        dialog->show();
        QVERIFY(child<QPushButton>(*dialog, "btn_disconnect")->isVisible());
        QCOMPARE(labelText(*dialog, "l_tcp_status"), QStringLiteral("Connected to %1").arg(address));
        QSignalSpy closed(&TcpLink::instance(), &TcpLink::signalClosed);
        QTest::mouseClick(child<QPushButton>(*dialog, "btn_disconnect"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(closed.count() >= 1, WAIT_MS);
        QCOMPARE(labelText(*dialog, "l_tcp_status"), QStringLiteral("Not connected"));
        QVERIFY(child<QPushButton>(*dialog, "btn_connect")->isVisible());
        dialog->close();

        // After the link went and a language load, the dialog opens on the tab the user left it on, the
        // address kept for the next connect.
        child<QTabWidget>(*dialog, "transport_tabs")->setCurrentIndex(0);
        loadLanguage(QStringLiteral("ru"));
        loadLanguage(QStringLiteral("en"));
        dialog->show();
        QCOMPARE(child<QTabWidget>(*dialog, "transport_tabs")->currentIndex(), 0);
        child<QTabWidget>(*dialog, "transport_tabs")->setCurrentIndex(1);
        if (!edit_during_attempt) {
            QCOMPARE(child<QLineEdit>(*dialog, "edit_ip_address")->text(), QStringLiteral("127.0.0.1"));
            QCOMPARE(child<QLineEdit>(*dialog, "edit_port")->text(), QString::number(emulator.httpPort()));
        }
        QVERIFY(child<QPushButton>(*dialog, "btn_connect")->isEnabled());
        dialog->close();
    }
};

QTEST_MAIN(TestDeviceConnector)
#include "tst_deviceconnector.moc"
