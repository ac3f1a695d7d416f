#pragma once

#include "ui/controllers/abstract/APgController.h"

#include <QColor>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QString>

namespace ZData {
struct TCommandHeader;
}

namespace Controller::Shared {

// The device page, shown with every device class: the connected instrument's identifier and firmware
// version, the newest version on the maker's server, and the firmware update. The page offers the
// update, pauses the scan, sends the instrument into its boot loader, shows the device manager's
// upload and brings the serial or TCP link back afterwards; the transfer itself is the device manager's.
class PCShDevice : public Abstract::APgController {
    Q_OBJECT

public:
    static constexpr int TCP_REBOOT_CLOSE_DELAY_MS = 100;
    static constexpr int TCP_REBOOT_REOPEN_DELAY_MS = 3000;
    static constexpr int SERIAL_RECONNECT_DELAY_MS = 1500;
    static constexpr int TCP_UPDATE_CLOSE_DELAY_MS = 500;
    static constexpr int TCP_UPDATE_REOPEN_DELAY_MS = 5000;
    static constexpr int FINISHED_BOX_MS = 2000;
    // A link lost at this progress or later counts as a finished update: the instrument restarts as
    // the last chunks land.
    static constexpr int ASSUMED_FINISHED_PROGRESS = 95;

    PCShDevice(MainWindow* parent, QWidget* target_page, const QString& page_header_tr_id);
    ~PCShDevice() override;

    void initPage() override;

    // The launch option "force_firmware_update": the server's version is offered even when it is not
    // newer. Set once at start-up.
    static void setForceFirmwareUpdate(bool force);
    static bool forceFirmwareUpdate();

    // Test seams; production values above.
    void setTcpRebootDelays(int close_ms, int reopen_ms);
    void setTcpUpdateDelays(int close_ms, int reopen_ms);
    void setSerialReconnectDelay(int ms) { _serial_reconnect_delay_ms = ms; }
    void setFinishedBoxDuration(int ms) { _finished_box_ms = ms; }

    // The page's boxes; null while the page is not loaded.
    QProgressDialog* progressDialog() const { return _progress_dialog; }
    QMessageBox* upgradeOfferBox() const { return _upgrade_offer_msg; }
    QMessageBox* erasingFirmwareBox() const { return _erasing_firmware_msg; }
    QMessageBox* finishedUpdateBox() const { return _finished_update_msg; }

    QColor checkButtonColor() const { return _check_button_color; }
    QColor updateButtonColor() const { return _update_button_color; }
    QColor defaultButtonColor() const { return _default_button_color; }
    bool isUpdating() const { return _is_updating; }

protected:
    bool loadUIConnections() override;
    bool unloadUIConnections() override;
    void loadResources() override;
    void unloadResources() override;

public slots:
    void slotThemeChanged(int theme_index);
    void slotRetranslate() override;
    void slotDeviceIdPressed();
    void slotResetDeviceInfo();
    void slotLostDevice();
    void slotDeviceStartupFinished();
    void slotFirmwareBinaryMissing();
    void slotGotActualVersion(QString actual_version_string);
    void slotUpgradeOfferFinished(int dialog_result);
    void slotUpdateStarted();
    void slotUpdateProgress(int progress);
    void slotStartedErasingFirmware();
    void slotFinishedErasingFirmware();
    void slotDisabledUpdate();
    void slotServerSentRequest();
    void slotCheckUpdate();
    void slotCheckUpdatePressed();
    void slotTryInitUpdate();

private:
    void logInfo(const QString& text) const;
    void deleteBoxes();
    void initUpdate();
    void sendRebootToUpdateMode(const ZData::TCommandHeader& header);
    void setButtonsEnabled(bool check_enabled, bool update_enabled);
    void applyButtonColors();
    void applyMessageBoxTheme(QMessageBox* box) const;
    // Progress at its maximum, or a link lost late in the upload: the update counts as done (green,
    // automatic reconnection allowed again).
    void markUpdateFinished();
    // Closes the TCP link after close_ms and reopens it at its present address reopen_ms later. The
    // timers belong to the link, not to the page: a preset switch in between unloads the page.
    void scheduleTcpReopen(int close_ms, int reopen_ms, const QString& close_line, const QString& reopen_tag,
                           const QString& reopen_line) const;

    QPointer<QProgressDialog> _progress_dialog;
    QPointer<QMessageBox> _upgrade_offer_msg;
    QPointer<QMessageBox> _erasing_firmware_msg;
    QPointer<QMessageBox> _finished_update_msg;
    QColor _default_button_color;
    QColor _check_button_color;
    QColor _update_button_color;
    bool _is_updating = false;
    bool _is_check_pressed = false;
    bool _is_binary_missing = false;
    int _update_progress = 0;
    // Set when an update has finished, until the next start-up of a device: the loss of the link that
    // follows (the instrument restarts) must not read as a failure.
    bool _update_finished = false;

    int _tcp_reboot_close_delay_ms = TCP_REBOOT_CLOSE_DELAY_MS;
    int _tcp_reboot_reopen_delay_ms = TCP_REBOOT_REOPEN_DELAY_MS;
    int _serial_reconnect_delay_ms = SERIAL_RECONNECT_DELAY_MS;
    int _tcp_update_close_delay_ms = TCP_UPDATE_CLOSE_DELAY_MS;
    int _tcp_update_reopen_delay_ms = TCP_UPDATE_REOPEN_DELAY_MS;
    int _finished_box_ms = FINISHED_BOX_MS;
};

} // namespace Controller::Shared
