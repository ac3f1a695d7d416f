#pragma once

#include "core/common/ISettingsRestorable.h"
#include "core/common/ITaggable.h"
#include "core/managers/dmi/IDDeviceInfo.h"

#include <QDialog>
#include <QMetaObject>
#include <QStringList>

class QCompleter;

namespace Ui {
class DeviceConnector;
}

// The dialog in which the user picks a serial instrument found by the port scan or the address of a TCP
// bridge. The main window owns the one instance and opens it window-modal from the connect button; the
// dialog only hands the choice to the serial port, the TCP link or the device manager and follows their
// signals.
class DeviceConnector : public QDialog, public ZCore::ITaggable, public ZCore::ISettingsRestorable {
    Q_OBJECT
    Q_INTERFACES(ZCore::ITaggable)

public:
    static constexpr quint16 DEFAULT_TCP_PORT = 80;
    static constexpr int MAX_TCP_HISTORY = 10;
    static constexpr int RESCAN_LOCK_MS = 1000;

    // When the first port scan starts: at once, or when the owner calls startPortScan.
    enum class EScanStart { NOW, LATER };

    explicit DeviceConnector(QWidget* parent = nullptr, EScanStart scan_start = EScanStart::NOW);
    ~DeviceConnector() override;

    QString tag() const override;

    void generateDefaultSettings() override;
    void saveSettings() override;
    void restoreSettings() override;

    // "host:port" of the typed address, empty without a host.
    QString tcpAddress() const;
    const QStringList& tcpHistory() const { return _tcp_history; }
    quint16 tcpPort() const { return _tcp_port; }
    QCompleter* tcpCompleter() const { return _tcp_completer; }
    // Records an address that opened: newest first, at most MAX_TCP_HISTORY entries.
    void addTcpHistoryEntry(const QString& host, quint16 port);
    // Reads the history from the current profile while it is still empty.
    void loadTcpHistory();
    // Rebuilds the host completions from the history.
    void updateTcpCompleter();
    // Puts the port of the newest history entry of the typed host into the port field.
    void fillPortFromHistory();

    // Starts the port scan that fills the list of identified instruments.
    void startPortScan();

    // Test seam; production value RESCAN_LOCK_MS.
    void setRescanLockInterval(int ms) { _rescan_lock_ms = ms; }

public slots:
    void slotRetranslate();
    void slotRemovingDevice(ZData::DMI::IDDeviceInfo device_info);
    void slotIdentifiedDevice(ZData::DMI::IDDeviceInfo device_info);
    void slotUiChangedCombDeviceInfo(int index);
    void slotUiRescanDevices();
    void slotUiConnectDevice();
    void slotUiDisconnectDevice();
    void slotUiTcpAddressChanged();
    void slotUiTcpPortChanged();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void updateConnectButton();
    void showDeviceInfo(const QString& device_id);
    void initConnections();
    void initUiConnections();

    void showConnectButton();
    void showDisconnectButton();
    void focusVisibleButton();

    void connectSerial();
    void connectTcp();
    void showTcpOpenedStatus();
    void fillFromFirstHistoryEntry();
    // The instrument on the serial port has finished its start-up (a connect of the user's or an automatic
    // reconnection): its entry is listed and shown, although the scan no longer finds its busy port.
    void showConnectedDevice();
    void forgetConnectedDevice();
    // The text of a list entry: the device id over the model name.
    static QString entryText(const QString& device_id, quint16 type_code);
    // Puts the entry at its place in the order of the device ids; its index.
    int insertSorted(const QString& device_id, quint16 type_code);

    Ui::DeviceConnector* _ui = nullptr;
    QString _selected_device_id;
    QString _tcp_host;
    quint16 _tcp_port = DEFAULT_TCP_PORT;
    QStringList _tcp_history;
    QCompleter* _tcp_completer = nullptr;
    QMetaObject::Connection _tcp_open_connection;
    // The address of the last connect attempt: the fields may be edited while the link connects.
    QString _tcp_attempt_address;
    int _rescan_lock_ms = RESCAN_LOCK_MS;
    // The device id of the instrument connected on the serial port; empty while none is.
    QString _connected_device_id;
};
