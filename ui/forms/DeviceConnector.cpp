/*
 * A dialog for choosing and opening an instrument link. The link runs either over a serial port
 * chosen from the list the identification scan fills, or over TCP to a typed host and port. Scan
 * results arrive through MDeviceID signals and sit in the combo box sorted by device id, with the
 * id kept in the user role. The connected instrument is tracked on its own, so a scan that cannot
 * reach its busy port does not drop it. Port and link signals swap the Connect and Disconnect
 * buttons, and updateConnectButton enables Connect from the current tab's inputs. Each TCP address
 * that opens goes into a most-recent-first history. That history feeds the host completer and the
 * port field, and is stored with the window geometry under the Window/Connection settings group.
 */
#include "ui/forms/DeviceConnector.h"
#include "ui_DeviceConnector.h"

#include "core/common/EnumPrinter.h"
#include "core/common/Utility.h"
#include "core/common/modules/UI.h"
#include "core/managers/MDevice.h"
#include "core/managers/MLocalization.h"
#include "core/managers/MSettings.h"
#include "core/managers/dm/EDeviceStates.h"
#include "core/managers/dm/EDeviceTypes.h"
#include "core/managers/dm/SerialPort.h"
#include "core/managers/dm/TcpLink.h"
#include "core/managers/dmi/MDeviceID.h"
#include "core/managers/stm/ESettingsGroups.h"
#include "core/managers/stm/ZSettings.h"

#include <QCloseEvent>
#include <QCompleter>
#include <QFont>
#include <QShowEvent>
#include <QStringListModel>
#include <QTimer>

namespace {

const QString KEY_CONNECTOR_GEOMETRY = QStringLiteral("geometry");
// The history is kept as one string of host:port entries joined by newlines, e.g. "a:1\nb:2".
const QString KEY_TCP_HISTORY = QStringLiteral("tcp_history");
const QChar HISTORY_SEPARATOR = QLatin1Char('\n');

// The tab order the form uses. updateConnectButton, slotUiConnectDevice and slotRetranslate switch
// on these indexes.
constexpr int TAB_SERIAL = 0;
constexpr int TAB_TCP = 1;

// A port of 1 to 65535 in decimal; 0 when the text is no such number.
quint16 parsePort(const QString& text)
{
    bool ok = false;
    // "70000" fails the conversion and "0" converts to 0, so both give 0, which callers treat as
    // no port.
    const quint16 port = text.toUShort(&ok, 10);
    return ok ? port : 0;
}

// The host part of a history entry: the text before its last ":", or the whole entry when that ":" is
// missing or first.
QString historyHost(const QString& entry)
{
    const int colon = entry.lastIndexOf(QLatin1Char(':'));
    // E.g. "host:80" gives "host", while ":80" and "host" come back whole.
    return colon > 0 ? entry.left(colon) : entry;
}

QStringList splitHistory(const QString& text)
{
    // Empty pieces, such as those from a trailing separator, are skipped.
    return text.split(HISTORY_SEPARATOR, Qt::SkipEmptyParts);
}

void enterConnectionGroup(ZCore::ZSettings& settings)
{
    // Opens two nested groups. Each caller closes them with leaveConnectionGroup on the same
    // settings object before returning.
    settings.beginGroup(EnumPrinter::toString(ZCore::ESettingsGroups::Window));
    settings.beginGroup(EnumPrinter::toString(ZCore::ESettingsGroups::Connection));
}

void leaveConnectionGroup(ZCore::ZSettings& settings)
{
    settings.endGroup();
    settings.endGroup();
}

} // namespace

DeviceConnector::DeviceConnector(QWidget* parent, EScanStart scan_start)
    : QDialog(parent), _ui(new Ui::DeviceConnector)
{
    ZCore::Utility::logLine(tag(), QtInfoMsg, QStringLiteral(">> finishing UI setup.."));
    _ui->setupUi(this);

    // The dialog starts in the disconnected layout. With the list still empty, the first
    // updateConnectButton leaves Connect disabled.
    setMinimumSize(650, 300);
    const QFont button_font(QStringLiteral("Arial"), 14);
    _ui->btn_connect->setFont(button_font);
    _ui->btn_refresh->setFont(button_font);

    showConnectButton();
    initConnections();
    initUiConnections();
    updateConnectButton();
    if (scan_start == EScanStart::NOW)
        startPortScan();

    // Fills the history from a copy of the current settings, so the completer has hosts before any
    // settings restore runs.
    if (_tcp_history.isEmpty())
        loadTcpHistory();
    updateTcpCompleter();
}

DeviceConnector::~DeviceConnector()
{
    QObject::disconnect(_tcp_open_connection);
    // The dialog's base hides it after this destructor: a field losing the focus then must not reach the
    // slots of this object, which is gone by then.
    disconnect(_ui->edit_ip_address, nullptr, this, nullptr);
    disconnect(_ui->edit_port, nullptr, this, nullptr);
    delete _ui;
}

void DeviceConnector::startPortScan()
{
    // The list of identified instruments fills from the port scan while the dialog is closed.
    ZData::MDeviceID::instance().startScan();
}

QString DeviceConnector::tag() const
{
    static const QString name = QStringLiteral("DeviceConnector");
    return name;
}

void DeviceConnector::initConnections()
{
    // Settings save and restore and retranslation follow the global managers. Device start-up and
    // link closing keep _connected_device_id up to date.
    ZCore::MSettings& settings = ZCore::MSettings::instance();
    connect(&settings, &ZCore::MSettings::signalGenerateDefaultSettings, this,
            &DeviceConnector::generateDefaultSettings);
    connect(&settings, &ZCore::MSettings::signalSaveCurrentSettings, this, &DeviceConnector::saveSettings);
    connect(&settings, &ZCore::MSettings::signalRestoreCurrentSettings, this,
            &DeviceConnector::restoreSettings);
    connect(&ZCore::MLocalization::instance(), &ZCore::MLocalization::signalLoadedLang, this,
            &DeviceConnector::slotRetranslate);
    ZData::MDeviceID& identification = ZData::MDeviceID::instance();
    connect(&identification, &ZData::MDeviceID::signalRemovingDevice, this,
            &DeviceConnector::slotRemovingDevice);
    connect(&identification, &ZData::MDeviceID::signalIdentifiedDevice, this,
            &DeviceConnector::slotIdentifiedDevice);
    ZData::MDevice& device = ZData::MDevice::instance();
    connect(&device, &ZData::MDevice::signalStartupFinished, this, &DeviceConnector::showConnectedDevice);
    connect(&device, &ZData::MDevice::signalLinkClosed, this, &DeviceConnector::forgetConnectedDevice);
}

void DeviceConnector::initUiConnections()
{
    connect(_ui->comb_device_info, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DeviceConnector::slotUiChangedCombDeviceInfo);
    connect(_ui->btn_refresh, &QPushButton::released, this, &DeviceConnector::slotUiRescanDevices);
    connect(_ui->btn_connect, &QPushButton::released, this, &DeviceConnector::slotUiConnectDevice);
    connect(_ui->btn_disconnect, &QPushButton::released, this, &DeviceConnector::slotUiDisconnectDevice);
    connect(_ui->edit_ip_address, &QLineEdit::textChanged, this, &DeviceConnector::slotUiTcpAddressChanged);
    connect(_ui->edit_port, &QLineEdit::textChanged, this, &DeviceConnector::slotUiTcpPortChanged);
    // Leaving the address field fills the port from the latest history entry for that host.
    connect(_ui->edit_ip_address, &QLineEdit::editingFinished, this, &DeviceConnector::fillPortFromHistory);
    connect(_ui->transport_tabs, &QTabWidget::currentChanged, this, &DeviceConnector::updateConnectButton);

    using ZData::DM::SerialPort;
    using ZData::DM::TcpLink;
    SerialPort& port = SerialPort::instance();
    TcpLink& link = TcpLink::instance();
    // The serial signals only swap buttons. The TCP ones also rewrite the status line, and after a
    // close or loss they recheck Connect.
    connect(&port, &SerialPort::signalOpened, this, &DeviceConnector::showDisconnectButton);
    connect(&port, &SerialPort::signalClosed, this, &DeviceConnector::showConnectButton);
    connect(&link, &TcpLink::signalOpened, this, [this] {
        showDisconnectButton();
        showTcpOpenedStatus();
    });
    connect(&link, &TcpLink::signalClosed, this, [this] {
        showConnectButton();
        updateConnectButton();
        _ui->l_tcp_status->setText(qtTrId("devcon_status_not_connected"));
    });
    connect(&link, &TcpLink::signalLost, this, [this] {
        showConnectButton();
        updateConnectButton();
        _ui->l_tcp_status->setText(qtTrId("devcon_status_lost"));
    });
}

void DeviceConnector::showConnectButton()
{
    _ui->btn_disconnect->setVisible(false);
    _ui->btn_connect->setVisible(true);
    focusVisibleButton();
}

void DeviceConnector::showDisconnectButton()
{
    _ui->btn_connect->setVisible(false);
    _ui->btn_disconnect->setVisible(true);
    focusVisibleButton();
}

void DeviceConnector::focusVisibleButton()
{
    // isVisible() is false while the dialog is hidden; the explicit hidden flag is what the buttons carry.
    if (!_ui->btn_disconnect->isHidden())
        _ui->btn_disconnect->setFocus();
    else
        _ui->btn_connect->setFocus();
}

void DeviceConnector::updateConnectButton()
{
    // Serial needs at least one listed instrument. TCP needs a non-blank host and a port parsePort
    // accepts, so host "h" with port "0" stays disabled. Any other tab index leaves Connect
    // disabled.
    bool enabled = false;
    switch (_ui->transport_tabs->currentIndex()) {
    case TAB_SERIAL:
        enabled = _ui->comb_device_info->count() > 0;
        break;
    case TAB_TCP:
        enabled = !_ui->edit_ip_address->text().trimmed().isEmpty() &&
                  parsePort(_ui->edit_port->text().trimmed()) != 0;
        break;
    default:
        break;
    }
    _ui->btn_connect->setEnabled(enabled);
}

void DeviceConnector::slotIdentifiedDevice(ZData::DMI::IDDeviceInfo device_info)
{
    QComboBox* list = _ui->comb_device_info;
    const QString& id = device_info.device_id;
    // An id already listed, matched exactly and case-sensitively, is ignored.
    if (list->findData(id, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0)
        return;

    const QString text = entryText(id, device_info.type_code);
    // With the combo's signals blocked, the insertion cannot run slotUiChangedCombDeviceInfo and
    // overwrite _selected_device_id.
    const bool was_blocked = list->blockSignals(true);
    insertSorted(id, device_info.type_code);
    updateConnectButton();

    // An instrument the user had selected before it left the list becomes current again. When
    // nothing is selected, the first reported instrument becomes the selection and its details are
    // shown.
    if (!_selected_device_id.isEmpty() && _selected_device_id == id) {
        list->setCurrentText(text);
        showDeviceInfo(id);
    } else if (_selected_device_id.isEmpty()) {
        _selected_device_id = id;
        showDeviceInfo(id);
    }
    list->blockSignals(was_blocked);
}

int DeviceConnector::insertSorted(const QString& device_id, quint16 type_code)
{
    QComboBox* list = _ui->comb_device_info;
    // Starts past the end and takes the first entry whose id compares greater, case-sensitively.
    // E.g. with ids B and D listed, C goes to index 1, and E goes to 2, the end. The index lets
    // callers select the new entry.
    int index = list->count();
    for (int i = 0; i < list->count(); ++i) {
        if (list->itemData(i, Qt::UserRole).toString() > device_id) {
            index = i;
            break;
        }
    }
    list->insertItem(index, QIcon(), entryText(device_id, type_code), device_id);
    return index;
}

QString DeviceConnector::entryText(const QString& device_id, quint16 type_code)
{
    // Two lines: the id, then the display name of the type code.
    return QStringLiteral("%1\n%2").arg(device_id,
                                        EnumPrinter::toDisplayName(ZData::EDeviceTypes(type_code)));
}

void DeviceConnector::slotRemovingDevice(ZData::DMI::IDDeviceInfo device_info)
{
    QComboBox* list = _ui->comb_device_info;
    if (list->count() == 0)
        return;
    // The scan misses the connected instrument because its port is busy with the link.
    if (!_connected_device_id.isEmpty() && device_info.device_id == _connected_device_id)
        return;
    // Walks backwards so a removal does not shift entries still to visit. Signals are not blocked,
    // so removing the current entry runs slotUiChangedCombDeviceInfo with the new current index.
    for (int i = list->count() - 1; i >= 0; --i) {
        if (list->itemData(i, Qt::UserRole).toString() == device_info.device_id)
            list->removeItem(i);
    }
    updateConnectButton();
}

void DeviceConnector::slotUiChangedCombDeviceInfo(int index)
{
    // The index is -1 once the list is empty, which clears the selection.
    const QString id =
        index >= 0 ? _ui->comb_device_info->itemData(index, Qt::UserRole).toString() : QString();
    showDeviceInfo(id);
    _selected_device_id = id;
}

void DeviceConnector::showDeviceInfo(const QString& device_id)
{
    // The connected instrument's details come from MDevice. Any other instrument's come from the
    // identification records.
    if (!device_id.isEmpty() && device_id == _connected_device_id) {
        // What the start-up learnt, also when the scan forgot the instrument behind its busy port.
        const ZData::TDeviceInfo& connected = ZData::MDevice::instance().deviceInfo();
        _ui->l_state->setText(EnumPrinter::toString(connected.state));
        _ui->l_module->setText(EnumPrinter::toDisplayName(connected.type_info.device_class));
        _ui->l_fw_version->setText(connected.firmware_version.toString());
        return;
    }
    const ZData::DMI::IDDeviceInfo info = ZData::MDeviceID::instance().identifiedDevice(device_id);
    _ui->l_state->setText(EnumPrinter::toString(info.state));
    _ui->l_module->setText(EnumPrinter::toDisplayName(info.device_class));
    _ui->l_fw_version->setText(info.firmware_version.toString());
}

void DeviceConnector::showConnectedDevice()
{
    const ZData::TDeviceInfo& connected = ZData::MDevice::instance().deviceInfo();
    // Only a start-up over the serial port with a known id is tracked. A start-up over TCP, with
    // the serial port closed, changes nothing here.
    if (!ZData::DM::SerialPort::instance().port().isOpen() || connected.id.isEmpty())
        return;
    _connected_device_id = connected.id;
    QComboBox* list = _ui->comb_device_info;
    const bool was_blocked = list->blockSignals(true);
    int index = list->findData(connected.id, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A connected instrument the scan never listed is inserted, so it can still be selected.
    if (index < 0)
        index = insertSorted(connected.id, connected.type_code);
    list->setCurrentIndex(index);
    list->blockSignals(was_blocked);
    _selected_device_id = connected.id;
    showDeviceInfo(connected.id);
    updateConnectButton();
}

// Runs when the link closes. The instrument is no longer marked connected, so a later scan that
// misses it may remove it.
void DeviceConnector::forgetConnectedDevice()
{
    if (_connected_device_id.isEmpty())
        return;
    const QString id = _connected_device_id;
    _connected_device_id.clear();
    // The entry stays while the scan knows the instrument; it comes back when the scan finds it again.
    if (!ZData::MDeviceID::instance().identifiedDevice(id).device_id.isEmpty()) {
        if (_selected_device_id == id)
            showDeviceInfo(id);
        return;
    }
    QComboBox* list = _ui->comb_device_info;
    for (int i = list->count() - 1; i >= 0; --i) {
        if (list->itemData(i, Qt::UserRole).toString() == id)
            list->removeItem(i);
    }
    updateConnectButton();
}

void DeviceConnector::slotUiRescanDevices()
{
    // Refresh stays locked for _rescan_lock_ms. The timer takes the dialog as context, so it does
    // not fire after the dialog is gone.
    _ui->btn_refresh->setEnabled(false);
    QTimer::singleShot(_rescan_lock_ms, this, [this] { _ui->btn_refresh->setEnabled(true); });
    ZData::MDeviceID::instance().startScan();
}

void DeviceConnector::slotUiConnectDevice()
{
    switch (_ui->transport_tabs->currentIndex()) {
    case TAB_SERIAL:
        connectSerial();
        break;
    case TAB_TCP:
        connectTcp();
        break;
    default:
        break;
    }
}

void DeviceConnector::connectSerial()
{
    // An instrument that vanished meanwhile gives the empty record; the serial port reports the failure.
    const ZData::DMI::IDDeviceInfo info = ZData::MDeviceID::instance().identifiedDevice(_selected_device_id);
    _selected_device_id.clear();
    ZData::DM::SerialPort& port = ZData::DM::SerialPort::instance();
    // The port name goes into the shared configuration first, and then the port is asked to open
    // for that device id.
    port.config().port_name = info.port_name;
    port.openWhenFree(info.device_id);
    close();
    // The instrument comes back into the list when the identification reports it again.
    _ui->comb_device_info->removeItem(_ui->comb_device_info->currentIndex());
}

void DeviceConnector::connectTcp()
{
    const QString host = _ui->edit_ip_address->text().trimmed();
    // Checked again here because the slot can run without the button. Each failure only writes the
    // status line and does not start a link.
    if (host.isEmpty()) {
        _ui->l_tcp_status->setText(qtTrId("devcon_err_ip_empty"));
        return;
    }
    const quint16 port = parsePort(_ui->edit_port->text().trimmed());
    if (port == 0) {
        _ui->l_tcp_status->setText(qtTrId("devcon_err_port_invalid"));
        return;
    }
    _tcp_host = host;
    _tcp_port = port;
    _tcp_attempt_address = tcpAddress();
    _ui->l_tcp_status->setText(qtTrId("devcon_status_connecting"));

    // The scan stops before the link is set up and opened.
    ZData::MDeviceID::instance().stopScan();
    ZData::DM::TcpLink& link = ZData::DM::TcpLink::instance();
    link.init();
    // A handler left from an earlier attempt that never opened is dropped, so each open adds one
    // history entry.
    if (_tcp_open_connection)
        QObject::disconnect(_tcp_open_connection);
    // Records the address that was attempted, not what the fields hold by the time the link opens.
    _tcp_open_connection = connect(&link, &ZData::DM::TcpLink::signalOpened, this, [this, host, port] {
        // Cuts itself off at once, so a later open of the link does not add history or close the
        // dialog again.
        QObject::disconnect(_tcp_open_connection);
        addTcpHistoryEntry(host, port);
        close();
    });
    link.open(_tcp_attempt_address);
}

void DeviceConnector::showTcpOpenedStatus()
{
    // Prefers the attempted address and falls back to the fields' address. With neither, it shows
    // the plain connected text.
    const QString address = !_tcp_attempt_address.isEmpty() ? _tcp_attempt_address : tcpAddress();
    _ui->l_tcp_status->setText(address.isEmpty() ? qtTrId("devcon_status_connected")
                                                 : qtTrId("devcon_status_connected_to").arg(address));
}

void DeviceConnector::slotUiDisconnectDevice()
{
    // The buttons swap back when the port or link signals that it closed.
    ZData::MDevice::instance().requestDisconnect();
}

void DeviceConnector::slotUiTcpAddressChanged()
{
    _tcp_host = _ui->edit_ip_address->text().trimmed();
    _ui->l_tcp_status->setText(qtTrId("devcon_status_not_connected"));
    updateConnectButton();
}

void DeviceConnector::slotUiTcpPortChanged()
{
    bool ok = false;
    const quint16 port = _ui->edit_port->text().toUShort(&ok, 10);
    // Text that is not a number from 0 to 65535 falls back to DEFAULT_TCP_PORT, so "abc" stores
    // the default. updateConnectButton still reads the field, so Connect stays disabled.
    _tcp_port = ok ? port : DEFAULT_TCP_PORT;
    _ui->l_tcp_status->setText(qtTrId("devcon_status_not_connected"));
    updateConnectButton();
}

QString DeviceConnector::tcpAddress() const
{
    // Empty when no host is set, otherwise host:port.
    if (_tcp_host.isEmpty())
        return QString();
    return QStringLiteral("%1:%2").arg(_tcp_host).arg(_tcp_port);
}

void DeviceConnector::addTcpHistoryEntry(const QString& host, quint16 port)
{
    if (host.isEmpty() || port == 0)
        return;
    const QString entry = QStringLiteral("%1:%2").arg(host).arg(port);
    // The entry moves to the front without duplicates, then the list is cut to MAX_TCP_HISTORY.
    // E.g. [b:2, a:1] plus a:1 gives [a:1, b:2].
    _tcp_history.removeAll(entry);
    _tcp_history.prepend(entry);
    while (_tcp_history.size() > MAX_TCP_HISTORY)
        _tcp_history.removeLast();

    // Written into the live store only; the profile file follows when the settings manager saves it.
    if (ZCore::ZSettings* settings = ZCore::MSettings::instance().settings()) {
        enterConnectionGroup(*settings);
        settings->setValue(KEY_TCP_HISTORY, _tcp_history.join(HISTORY_SEPARATOR));
        leaveConnectionGroup(*settings);
    }
    updateTcpCompleter();
}

void DeviceConnector::loadTcpHistory()
{
    // Does nothing when the history is already filled or no settings can be copied.
    if (!_tcp_history.isEmpty())
        return;
    ZCore::ZSettings copy;
    if (!ZCore::MSettings::instance().copySettingsTo(&copy))
        return;
    enterConnectionGroup(copy);
    _tcp_history = splitHistory(copy.value(KEY_TCP_HISTORY).as<QString>(QString()));
    leaveConnectionGroup(copy);
}

void DeviceConnector::updateTcpCompleter()
{
    QStringList hosts;
    // Keeps each host once, in history order, so "h:1" and "h:2" offer a single "h".
    for (const QString& entry : qAsConst(_tcp_history)) {
        const QString host = historyHost(entry);
        if (!hosts.contains(host, Qt::CaseSensitive))
            hosts.append(host);
    }
    // Built once. It matches the typed text anywhere in a host, ignoring case.
    if (!_tcp_completer) {
        _tcp_completer = new QCompleter(hosts, this);
        _tcp_completer->setCaseSensitivity(Qt::CaseInsensitive);
        _tcp_completer->setFilterMode(Qt::MatchContains);
        _ui->edit_ip_address->setCompleter(_tcp_completer);
        return;
    }
    // setModel deletes the previous model, whose parent is the completer.
    _tcp_completer->setModel(new QStringListModel(hosts, _tcp_completer));
}

void DeviceConnector::fillPortFromHistory()
{
    const QString host = _ui->edit_ip_address->text().trimmed();
    if (host.isEmpty())
        return;
    const QString prefix = host + QLatin1Char(':');
    // The history is most-recent-first, so the latest entry for exactly this host wins. Entries
    // whose port fails parsePort are skipped.
    for (const QString& entry : qAsConst(_tcp_history)) {
        if (!entry.startsWith(prefix, Qt::CaseSensitive))
            continue;
        const quint16 port = parsePort(entry.mid(prefix.size()));
        if (port != 0) {
            _ui->edit_port->setText(QString::number(port));
            return;
        }
    }
}

void DeviceConnector::fillFromFirstHistoryEntry()
{
    // Only fills blank fields. It splits the latest entry at its last colon, so "h:80" gives host
    // "h" and port "80". An entry with no colon, or only a leading one, is left alone.
    if (!_ui->edit_ip_address->text().trimmed().isEmpty() || _tcp_history.isEmpty())
        return;
    const QString& first = _tcp_history.first();
    const int colon = first.lastIndexOf(QLatin1Char(':'));
    if (colon <= 0)
        return;
    _ui->edit_ip_address->setText(first.left(colon));
    _ui->edit_port->setText(first.mid(colon + 1));
}

void DeviceConnector::showEvent(QShowEvent* event)
{
    // The buttons follow the open state of either transport each time the dialog shows, whatever
    // signals arrived while it was hidden.
    const bool tcp_open = ZData::DM::TcpLink::instance().isOpen();
    const bool connected = ZData::DM::SerialPort::instance().port().isOpen() || tcp_open;
    if (connected)
        showDisconnectButton();
    else
        showConnectButton();
    if (tcp_open)
        showTcpOpenedStatus();
    fillFromFirstHistoryEntry();
    focusVisibleButton();
    QDialog::showEvent(event);
}

void DeviceConnector::closeEvent(QCloseEvent* event)
{
    // Each close writes the geometry and history into the live settings.
    saveSettings();
    QDialog::closeEvent(event);
}

void DeviceConnector::slotRetranslate()
{
    // The form's own step empties the address fields (their empty ids); what the user typed or the last
    // connection left there stays.
    const QString host = _ui->edit_ip_address->text();
    const QString port = _ui->edit_port->text();
    // The current tab is restored as well as the two fields.
    const int tab = _ui->transport_tabs->currentIndex();
    _ui->retranslateUi(this);
    _ui->edit_ip_address->setText(host);
    _ui->edit_port->setText(port);
    _ui->transport_tabs->setCurrentIndex(tab);
    setWindowTitle(qtTrId("devcon_window_title"));
    _ui->label_2->setText(qtTrId("devcon_available_devices"));
    _ui->transport_tabs->setTabText(TAB_SERIAL, qtTrId("devcon_tab_serial"));
    _ui->transport_tabs->setTabText(TAB_TCP, qtTrId("devcon_tab_tcp"));
    _ui->tcp_connection_box->setTitle(qtTrId("devcon_group_tcp_connection"));
    _ui->label_tcp_status->setText(qtTrId("devcon_label_status"));
    _ui->label_port->setText(qtTrId("devcon_label_port"));
    _ui->label_ip->setText(qtTrId("devcon_label_ip"));
    _ui->btn_refresh->setText(QLatin1Char(' ') + qtTrId("devcon_btn_refresh"));
    _ui->btn_connect->setText(QLatin1Char(' ') + qtTrId("devcon_btn_connect"));
    _ui->btn_disconnect->setText(qtTrId("devcon_btn_disconnect"));
    _ui->edit_ip_address->setPlaceholderText(qtTrId("devcon_placeholder_ip"));
    // Emptying the port field above reported the link as not connected; an open link still is.
    if (ZData::DM::TcpLink::instance().isOpen())
        showTcpOpenedStatus();
}

// Nothing to default. A missing geometry centres the dialog in restoreSettings, and a missing
// history reads as an empty list.
void DeviceConnector::generateDefaultSettings() {}

void DeviceConnector::saveSettings()
{
    ZCore::Utility::logStep(tag(), "DeviceConnector::saveSettings", QtInfoMsg);
    ZCore::ZSettings* settings = ZCore::MSettings::instance().settings();
    if (!settings) {
        ZCore::Utility::logLine(tag(), QtCriticalMsg,
                                QStringLiteral(">> ") + qtTrId("wb_err_cant_write_settings"));
        return;
    }
    enterConnectionGroup(*settings);
    // The geometry is stored as a hex string, which restoreSettings decodes back to bytes.
    settings->setValue(KEY_CONNECTOR_GEOMETRY, QString::fromLatin1(saveGeometry().toHex()));
    settings->setValue(KEY_TCP_HISTORY, _tcp_history.join(HISTORY_SEPARATOR));
    leaveConnectionGroup(*settings);
}

void DeviceConnector::restoreSettings()
{
    ZCore::Utility::logStep(tag(), "DeviceConnector::restoreSettings", QtInfoMsg);
    ZCore::ZSettings copy;
    if (!ZCore::MSettings::instance().copySettingsTo(&copy)) {
        ZCore::Utility::logLine(tag(), QtWarningMsg, QStringLiteral(">> no settings loaded"));
        return;
    }
    enterConnectionGroup(copy);
    const YAML::Node geometry_node = copy.value(KEY_CONNECTOR_GEOMETRY);
    QByteArray geometry;
    // Only a scalar node is read. Any other node leaves the geometry empty, which centres the
    // dialog.
    if (geometry_node.IsScalar())
        geometry = QByteArray::fromHex(geometry_node.as<QString>(QString()).toLatin1());
    // Replaces the in-memory history with the profile's.
    _tcp_history = splitHistory(copy.value(KEY_TCP_HISTORY).as<QString>(QString()));
    if (!geometry.isEmpty()) {
        restoreGeometry(geometry);
        // A restored geometry is then corrected in case it no longer fits a screen.
        ZCore::UtilityModules::UI::tryToFixWidgetScreenPos(this);
    } else {
        ZCore::UtilityModules::UI::setWidgetAtScreenCenter(this);
    }
    leaveConnectionGroup(copy);
    updateTcpCompleter();
}
