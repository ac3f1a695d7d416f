/*
 * Drives the device page: it shows the connected device's ID and firmware version, asks the server
 * for the newest version, offers and starts a firmware update, and follows the update's progress.
 * Device, server and port signals arrive through loadUIConnections. The flags _is_check_pressed,
 * _is_binary_missing, _is_updating and _update_finished, plus _update_progress and the two button
 * colours, carry the flow from one signal to the next. loadResources must run before
 * loadUIConnections. A device lost late in an update counts as updated, and over TCP the link is
 * closed and reopened on timers.
 */
#include "ui/controllers/shared/PCShDevice.h"

#include "core/common/Logger.h"
#include "core/common/TVersion.h"
#include "core/common/Utility.h"
#include "core/common/ZAssert.h"
#include "core/common/modules/UI.h"
#include "core/configurator/AppConfigurator.h"
#include "core/managers/MConnection.h"
#include "core/managers/MDevice.h"
#include "core/managers/MServer.h"
#include "core/managers/dm/CommandQueue.h"
#include "core/managers/dm/EDeviceCommands.h"
#include "core/managers/dm/SerialPort.h"
#include "core/managers/dm/TcpLink.h"
#include "core/managers/dmi/MDeviceID.h"
#include "core/services/abstract/ASDataScan.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/MainWindowUi.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

namespace Controller::Shared {

namespace {

namespace UiModule = ZCore::UtilityModules::UI;
using ZData::cmdCode;
using ZData::EDeviceCommands;

const QString TAG = QStringLiteral("PCShDevice");
// The reopen line after an update carries its tag in brackets.
const QString BRACKETED_TAG = QStringLiteral("[PCShDevice]");
const QString NOT_AVAILABLE = QStringLiteral("N/A");
// %1 is the palette's window colour and %2 its window-text colour, both filled in by
// applyMessageBoxTheme.
const QString MESSAGE_BOX_SHEET =
    QStringLiteral("QMessageBox{background-color:%1;} QLabel{color:%2;} QPushButton{color:%2;}");

// This is file-wide, not per instance, so every PCShDevice and the static accessors share it. When
// it is set, slotGotActualVersion treats any readable server version as an available update.
bool force_firmware_update = false;

// The user cannot close these windows: the page shows and hides them.
void removeCloseButton(QWidget* widget)
{
    // Qt applies a removed close hint only when CustomizeWindowHint is also set.
    widget->setWindowFlags((widget->windowFlags() & ~Qt::WindowCloseButtonHint) | Qt::CustomizeWindowHint);
}

QMessageBox* makeMessageBox(QWidget* parent, QMessageBox::Icon icon, QMessageBox::StandardButtons buttons)
{
    auto* box = new QMessageBox(parent);
    box->setIcon(icon);
    box->setStandardButtons(buttons);
    // Plain text keeps translated texts from being read as rich text.
    box->setTextFormat(Qt::PlainText);
    box->hide();
    return box;
}

// "1-2-3" shows as "1-2-" and "3" on two lines.
QString twoLineId(QString id)
{
    // In "1-2-3", lastIndexOf finds the '-' at 3, so the newline goes in at 4. With no '-',
    // lastIndexOf returns -1 and the newline goes in front of the whole ID.
    id.insert(id.lastIndexOf(QLatin1Char('-')) + 1, QLatin1Char('\n'));
    return id;
}

bool isTcpOpen()
{
    return ZData::DM::TcpLink::instance().isOpen();
}

} // namespace

PCShDevice::PCShDevice(MainWindow* parent, QWidget* target_page, const QString& page_header_tr_id)
    : APgController(parent, target_page, page_header_tr_id)
{
    _tag = TAG;
}

PCShDevice::~PCShDevice()
{
    deleteBoxes();
}

void PCShDevice::setForceFirmwareUpdate(bool force)
{
    // The static setter changes the shared flag for every instance.
    force_firmware_update = force;
}

bool PCShDevice::forceFirmwareUpdate()
{
    return force_firmware_update;
}

void PCShDevice::setTcpRebootDelays(int close_ms, int reopen_ms)
{
    // The reboot delays are used only by sendRebootToUpdateMode when the link is TCP.
    _tcp_reboot_close_delay_ms = close_ms;
    _tcp_reboot_reopen_delay_ms = reopen_ms;
}

void PCShDevice::setTcpUpdateDelays(int close_ms, int reopen_ms)
{
    _tcp_update_close_delay_ms = close_ms;
    // The update delays are used when an update finishes, or when the device is lost late in an
    // update, while TCP is open.
    _tcp_update_reopen_delay_ms = reopen_ms;
}

void PCShDevice::logInfo(const QString& text) const
{
    ZCore::Utility::logLine(tag(), QtInfoMsg, text);
}

// ---- life cycle ----

void PCShDevice::initPage()
{
    ZCore::Utility::logStep(tag(), "Controller::Shared::PCShDevice::initPage");
    APgController::initPage();
    // The update button's palette colour at init becomes the normal colour that both buttons
    // return to. slotThemeChanged later follows theme changes.
    _default_button_color = _ui->b_sh_do_update->palette().color(QPalette::Button);
    _check_button_color = _default_button_color;
    _update_button_color = _default_button_color;
}

bool PCShDevice::loadUIConnections()
{
    ZCore::Utility::logStep(tag(), "Controller::Shared::PCShDevice::loadUIConnections");
    auto& serial = ZData::DM::SerialPort::instance();
    auto& device = ZData::MDevice::instance();
    auto& server = ZData::MServer::instance();
    using ZData::MDevice;
    _ui_connections << connect(&serial, &ZData::DM::SerialPort::signalClosed, this,
                               &PCShDevice::slotResetDeviceInfo);
    _ui_connections << connect(&serial, &ZData::DM::SerialPort::signalLost, this,
                               &PCShDevice::slotLostDevice);
    _ui_connections << connect(&device, &MDevice::signalStartupFinished, this,
                               &PCShDevice::slotDeviceStartupFinished);
    _ui_connections << connect(&device, &MDevice::signalFirmwareBinaryMissing, this,
                               &PCShDevice::slotFirmwareBinaryMissing);
    _ui_connections << connect(&device, &MDevice::signalGotActualVersion, this,
                               &PCShDevice::slotGotActualVersion);
    _ui_connections << connect(&device, &MDevice::signalUpdateStarted, this, &PCShDevice::slotUpdateStarted);
    _ui_connections << connect(&device, &MDevice::signalUpdateProgress, this,
                               &PCShDevice::slotUpdateProgress);
    _ui_connections << connect(&device, &MDevice::signalStartedErasingFirmware, this,
                               &PCShDevice::slotStartedErasingFirmware);
    _ui_connections << connect(&device, &MDevice::signalFinishedErasingFirmware, this,
                               &PCShDevice::slotFinishedErasingFirmware);
    _ui_connections << connect(&server, &ZData::MServer::signalDisabledUpdate, this,
                               &PCShDevice::slotDisabledUpdate);
    _ui_connections << connect(&server, &ZData::MServer::signalSentRequest, this,
                               &PCShDevice::slotServerSentRequest);
    _ui_connections << connect(_ui->b_sh_device_id, &QPushButton::released, this,
                               &PCShDevice::slotDeviceIdPressed);
    _ui_connections << connect(_ui->b_sh_check_update, &QPushButton::released, this,
                               &PCShDevice::slotCheckUpdatePressed);
    _ui_connections << connect(_ui->b_sh_do_update, &QPushButton::released, this,
                               &PCShDevice::slotTryInitUpdate);
    // The finished connection exists only if the offer box does. Without it, a Yes answer never
    // reaches slotUpgradeOfferFinished, so loadResources has to come first.
    Z_ASSERT((_upgrade_offer_msg) != nullptr);
    if (_upgrade_offer_msg)
        _ui_connections << connect(_upgrade_offer_msg, &QDialog::finished, this,
                                   &PCShDevice::slotUpgradeOfferFinished);
    return APgController::loadUIConnections();
}

bool PCShDevice::unloadUIConnections()
{
    ZCore::Utility::logStep(tag(), "Controller::Shared::PCShDevice::unloadUIConnections");
    // The base drops every connection the load made.
    return APgController::unloadUIConnections();
}

void PCShDevice::loadResources()
{
    ZCore::Utility::logStep(tag(), "Controller::Shared::PCShDevice::loadResources");
    deleteBoxes();

    // The dialog has no cancel button and no close button, so only this page's code hides it.
    _progress_dialog = new QProgressDialog(_parent);
    _progress_dialog->setCancelButton(nullptr);
    removeCloseButton(_progress_dialog);
    // Hidden at once, and its timer that would show it by itself is stopped.
    _progress_dialog->cancel();

    // Yes is the default button, so Enter accepts the offer. The dialog's result goes to
    // slotUpgradeOfferFinished.
    _upgrade_offer_msg = makeMessageBox(_parent, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No);
    _upgrade_offer_msg->setDefaultButton(QMessageBox::Yes);

    // Neither the erasing box nor the finished box has buttons or a close button. The page hides
    // the erasing box itself and shows the finished box through showTemporarily for
    // _finished_box_ms.
    _erasing_firmware_msg = makeMessageBox(_parent, QMessageBox::Information, QMessageBox::NoButton);
    removeCloseButton(_erasing_firmware_msg);

    _finished_update_msg = makeMessageBox(_parent, QMessageBox::Information, QMessageBox::NoButton);
    removeCloseButton(_finished_update_msg);
}

void PCShDevice::unloadResources()
{
    ZCore::Utility::logStep(tag(), "Controller::Shared::PCShDevice::unloadResources");
    deleteBoxes();
}

void PCShDevice::deleteBoxes()
{
    delete _progress_dialog;
    delete _upgrade_offer_msg;
    delete _erasing_firmware_msg;
    delete _finished_update_msg;
}

void PCShDevice::slotRetranslate()
{
    APgController::slotRetranslate();
    Z_ASSERT((_progress_dialog) != nullptr);
    Z_ASSERT((_upgrade_offer_msg) != nullptr);
    Z_ASSERT((_erasing_firmware_msg) != nullptr);
    Z_ASSERT((_finished_update_msg) != nullptr);
    if (_progress_dialog) {
        _progress_dialog->setWindowTitle(qtTrId("wb_window_title"));
        _progress_dialog->setLabelText(qtTrId("wb_pgdevice_updating"));
    }
    // The lambda skips a box that is null, so retranslation still runs before the resources are
    // loaded.
    const auto retitle = [](QMessageBox* box, const char* title_id, const char* text_id) {
        if (!box)
            return;
        box->setWindowTitle(qtTrId(title_id));
        box->setText(qtTrId(text_id));
    };
    retitle(_upgrade_offer_msg, "wb_pgdevice_new_update_title", "wb_pgdevice_new_update_text");
    retitle(_erasing_firmware_msg, "wb_pgdevice_erasing_firmware_title",
            "wb_pgdevice_erasing_firmware_message");
    retitle(_finished_update_msg, "wb_pgdevice_reboot_app_title", "wb_pgdevice_reboot_app_text");
}

// ---- buttons and colours ----

void PCShDevice::setButtonsEnabled(bool check_enabled, bool update_enabled)
{
    _ui->b_sh_check_update->setEnabled(check_enabled);
    _ui->b_sh_do_update->setEnabled(update_enabled);
}

void PCShDevice::applyButtonColors()
{
    UiModule::setButtonColor(_ui->b_sh_check_update, _check_button_color);
    UiModule::setButtonColor(_ui->b_sh_do_update, _update_button_color);
}

void PCShDevice::applyMessageBoxTheme(QMessageBox* box) const
{
    if (!box)
        return;
    const QPalette palette = QApplication::palette();
    box->setPalette(palette);
    // Example: the window colour becomes the box background, and the window-text colour is used
    // for labels and buttons. Both are passed as colour names.
    box->setStyleSheet(MESSAGE_BOX_SHEET.arg(palette.color(QPalette::Window).name(),
                                             palette.color(QPalette::WindowText).name()));
}

void PCShDevice::slotThemeChanged(int theme_index)
{
    Q_UNUSED(theme_index)
    Z_ASSERT((_ui) != nullptr);
    if (!_ui)
        return;
    Z_ASSERT((_ui->b_sh_check_update) != nullptr);
    Z_ASSERT((_ui->b_sh_do_update) != nullptr);
    if (!_ui->b_sh_check_update || !_ui->b_sh_do_update)
        return;
    const QPalette palette = QApplication::palette();
    // Example: if the normal colour was grey and the new theme gives blue, a grey button turns
    // blue while a green one stays green.
    const QColor old_default = _default_button_color;
    _default_button_color = palette.color(QPalette::Button);
    // Green, yellow and red carry a meaning and stay; only the normal colour follows the theme.
    for (QColor* colour : {&_check_button_color, &_update_button_color})
        if (*colour == old_default)
            *colour = _default_button_color;
    _ui->b_sh_check_update->setPalette(palette);
    _ui->b_sh_do_update->setPalette(palette);
    applyButtonColors();
    applyMessageBoxTheme(_upgrade_offer_msg);
    applyMessageBoxTheme(_erasing_firmware_msg);
    applyMessageBoxTheme(_finished_update_msg);
    if (_progress_dialog)
        _progress_dialog->setPalette(palette);
}

// ---- device identity ----

void PCShDevice::slotDeviceIdPressed()
{
    QString id = _ui->b_sh_device_id->text();
    // The newline added by twoLineId is removed, so the clipboard holds the ID on one line.
    id.remove(QLatin1Char('\n'));
    QGuiApplication::clipboard()->setText(id);
}

void PCShDevice::slotDeviceStartupFinished()
{
    // A fresh startup clears the finished flag, so a later port close resets the update button's
    // colour again.
    _update_finished = false;
    const ZData::TDeviceInfo& info = ZData::MDevice::instance().deviceInfo();
    // Each new device replaces the ID and firmware texts that slotResetDeviceInfo set to
    // not-available.
    _ui->b_sh_device_id->setText(twoLineId(info.id));
    _ui->l_sh_device_version->setText(info.firmware_version.toString());
}

void PCShDevice::slotResetDeviceInfo()
{
    const QString not_available = qtTrId("wb_window_na");
    _ui->b_sh_device_id->setText(not_available);
    _ui->l_sh_device_version->setText(not_available);
    _ui->l_sh_actual_version->setText(not_available);
    setButtonsEnabled(false, false);
    // The check button always returns to the normal colour on close.
    _check_button_color = _default_button_color;
    // The restart that follows a finished update closes the port: its green stays.
    if (!_update_finished)
        _update_button_color = _default_button_color;
    applyButtonColors();
    // The missing-binary note belongs to the closed device, so the next device starts without it.
    _is_binary_missing = false;
    // slotLostDevice then hides the boxes and decides how an update that was under way ended.
    slotLostDevice();
}

void PCShDevice::slotLostDevice()
{
    if (_upgrade_offer_msg)
        _upgrade_offer_msg->hide();
    setButtonsEnabled(false, false);
    _check_button_color = _default_button_color;
    UiModule::setButtonColor(_ui->b_sh_check_update, _check_button_color);
    if (_erasing_firmware_msg)
        _erasing_firmware_msg->hide();

    // With no update running, the update button turns red unless an update has just finished, and
    // the progress dialog is hidden.
    if (!_is_updating) {
        if (!_update_finished) {
            _update_button_color = Qt::red;
            UiModule::setButtonColor(_ui->b_sh_do_update, _update_button_color);
        }
        if (_progress_dialog)
            _progress_dialog->cancel();
        return;
    }

    // Below ASSUMED_FINISHED_PROGRESS the update counts as failed. Example: a loss at progress 40,
    // with a higher threshold, resets the state, turns the button red, restarts ID scanning and
    // shows a warning.
    if (_update_progress < ASSUMED_FINISHED_PROGRESS) {
        _is_updating = false;
        _update_progress = 0;
        _update_button_color = Qt::red;
        UiModule::setButtonColor(_ui->b_sh_do_update, _update_button_color);
        logInfo(QStringLiteral(">> resuming device ID scanning after failed update..."));
        ZData::MDeviceID::instance().startScan();
        if (_progress_dialog)
            _progress_dialog->cancel();
        ZCore::Logger::showWarningModelessWithTitle(tag() + QStringLiteral(" >> ") +
                                                        qtTrId("wb_pgdevice_update_failed_text"),
                                                    qtTrId("wb_pgdevice_update_failed_title"), _parent);
        return;
    }

    // At or above the threshold, the loss is taken to be the device restarting after a completed
    // write.
    logInfo(QStringLiteral(">> Device lost during update at %1%, assuming successful update...")
                .arg(_update_progress));
    markUpdateFinished();
    if (_progress_dialog)
        _progress_dialog->setValue(_progress_dialog->maximum());
    logInfo(QStringLiteral(">> resuming device ID scanning after update (assumed successful)..."));
    ZData::MDeviceID::instance().startScan();
    UiModule::showTemporarily(_finished_update_msg, _finished_box_ms);
    // Over TCP the link is closed and reopened with the update delays. There is no close line, and
    // the reopen line carries the bracketed tag.
    if (isTcpOpen())
        scheduleTcpReopen(_tcp_update_close_delay_ms, _tcp_update_reopen_delay_ms, QString(), BRACKETED_TAG,
                          QStringLiteral(">> Reconnecting to device after update..."));
}

// ---- version check ----

void PCShDevice::slotCheckUpdate()
{
    // The version query is queued as a server command, not a device command.
    ZData::DM::CommandQueue::instance().enqueueServerCommand(cmdCode(EDeviceCommands::S_GET_ACTUAL_VERSION),
                                                             false);
}

void PCShDevice::slotCheckUpdatePressed()
{
    logInfo(QStringLiteral("<< 'check for updates' button was pressed"));
    // The flag makes slotGotActualVersion show its no-update or missing-binary message only for a
    // check the user asked for.
    _is_check_pressed = true;
    // Both buttons stay disabled until an answer re-enables them in slotGotActualVersion or
    // slotDisabledUpdate.
    setButtonsEnabled(false, false);
    slotCheckUpdate();
}

void PCShDevice::slotServerSentRequest()
{
    // Any request the server sends locks both buttons until its answer arrives.
    setButtonsEnabled(false, false);
}

void PCShDevice::slotDisabledUpdate()
{
    // The server has refused updates. The check button turns red but stays usable, and the update
    // button stays disabled.
    _check_button_color = Qt::red;
    UiModule::setButtonColor(_ui->b_sh_check_update, _check_button_color);
    setButtonsEnabled(true, false);
}

void PCShDevice::slotFirmwareBinaryMissing()
{
    // slotGotActualVersion reads this flag, and slotResetDeviceInfo clears it when the port
    // closes.
    _is_binary_missing = true;
}

void PCShDevice::slotGotActualVersion(QString actual_version_string)
{
    // The flag is cleared on every answer, so a manual check affects only the next reply.
    const bool was_pressed = _is_check_pressed;
    _is_check_pressed = false;

    const ZCore::TVersion actual =
        ZCore::TVersion::fromPlainText(actual_version_string, ZCore::TVersion::EmptyParts::Dropped);
    if (actual.isFailed()) {
        _ui->l_sh_actual_version->setText(NOT_AVAILABLE);
        setButtonsEnabled(true, false);
        return;
    }
    const bool available =
        force_firmware_update || actual > ZData::MDevice::instance().deviceInfo().firmware_version;

    // Both colours are reset first, so an earlier red, yellow or green never outlives this answer.
    _check_button_color = _default_button_color;
    _update_button_color = _default_button_color;
    applyButtonColors();
    setButtonsEnabled(true, available);
    _ui->l_sh_actual_version->setText(actual.toString());

    // A newer version with the binary present turns the check button green and shows the offer
    // box.
    if (available && !_is_binary_missing) {
        _check_button_color = Qt::green;
        UiModule::setButtonColor(_ui->b_sh_check_update, _check_button_color);
        if (_upgrade_offer_msg)
            _upgrade_offer_msg->show();
        return;
    }
    // A newer version without the binary disables updating, turns check yellow and update red, and
    // warns only for a manual check.
    if (available) {
        setButtonsEnabled(true, false);
        _check_button_color = Qt::yellow;
        _update_button_color = Qt::red;
        applyButtonColors();
        if (was_pressed)
            ZCore::Logger::showWarningModeless(tag() + QStringLiteral(" >> ") +
                                               qtTrId("wb_pgdevice_firmware_binary_missing"));
        return;
    }
    // Not newer: the information box appears only for a manual check.
    if (was_pressed)
        ZCore::Logger::showInformationModeless(tag() + QStringLiteral(" >> ") +
                                                   qtTrId("wb_pgdevice_no_update_text"),
                                               qtTrId("wb_pgdevice_no_update_title"), _parent);
}

// ---- starting the update ----

void PCShDevice::slotUpgradeOfferFinished(int dialog_result)
{
    // Yes starts the update just as the update button does. Any other result is only logged.
    if (dialog_result == QMessageBox::Yes) {
        slotTryInitUpdate();
        return;
    }
    ZCore::Utility::logLine(tag(), QtDebugMsg,
                            QStringLiteral(">> upgrade offer wasn't accepted: %1").arg(dialog_result));
}

void PCShDevice::slotTryInitUpdate()
{
    logInfo(QStringLiteral("<< 'update firmware' button was pressed"));
    if (_erasing_firmware_msg)
        _erasing_firmware_msg->hide();
    if (_progress_dialog)
        _progress_dialog->cancel();
    setButtonsEnabled(false, false);
    initUpdate();
}

void PCShDevice::initUpdate()
{
    _update_finished = false;
    _check_button_color = _default_button_color;
    UiModule::setButtonColor(_ui->b_sh_check_update, _check_button_color);

    auto& device = ZData::MDevice::instance();
    auto& queue = ZData::DM::CommandQueue::instance();
    // A device already in BOOTLOADER state gets START_SILENT_UPDATE queued at once, and no reboot
    // command is sent.
    if (device.deviceInfo().state == ZData::EDeviceStates::BOOTLOADER) {
        queue.enqueueCommand(cmdCode(EDeviceCommands::START_SILENT_UPDATE), false);
        return;
    }

    ZCore::Logger::showInformation(tag() + QStringLiteral(" >> ") + qtTrId("wb_pgdevice_reboot_update_text"),
                                   qtTrId("wb_pgdevice_reboot_update_title"), nullptr,
                                   ZCore::EBoxTrigger::USER_ACTION);

    const ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().current();
    ZData::Abstract::ASDataScan* scan = preset ? preset->ds() : nullptr;
    // A running scan is paused through the user pause before the reboot. A scan that is already
    // paused is left alone.
    if (scan && !scan->isPaused()) {
        logInfo(QStringLiteral(">> Pausing scan before device reboot..."));
        scan->setUserScanPause(true);
    }

    ZData::TDeviceInfo info = device.deviceInfo();
    // The silent_update flag is set on a copy of the device info, which is then written back
    // through setDeviceInfo.
    info.silent_update = true;
    device.setDeviceInfo(info);

    // The queue calls the handler later. If the page has been destroyed by then, the QPointer is
    // null and the handler does nothing.
    const QPointer<PCShDevice> page = this;
    queue.enqueueWithHandler(
        cmdCode(EDeviceCommands::A_REBOOT_TO_UPDATE_MODE),
        [page](const ZData::TCommandHeader& header) {
            if (page)
                page->sendRebootToUpdateMode(header);
        },
        0, false);
}

void PCShDevice::sendRebootToUpdateMode(const ZData::TCommandHeader& header)
{
    logInfo(QStringLiteral(">> Sending reboot command to device..."));
    auto& device = ZData::MDevice::instance();
    // Over TCP no reply is awaited, because the device is rebooting. The link is closed and
    // reopened with the reboot delays so it reaches the device again once it has rebooted.
    if (isTcpOpen()) {
        logInfo(QStringLiteral(">> TCP: Sending reboot command without waiting for reply..."));
        device.sendNoReply(header.cmd, QByteArray(), header.arg);
        scheduleTcpReopen(_tcp_reboot_close_delay_ms, _tcp_reboot_reopen_delay_ms,
                          QStringLiteral(">> Closing TCP connection to allow device reboot..."), tag(),
                          QStringLiteral(">> Reconnecting to device in bootloader mode via TCP..."));
        return;
    }
    // Over serial the header request is sent, and then the port is flushed so the command is
    // written out before the device reboots.
    device.sendHeaderRequest(header);
    QSerialPort& port = ZData::DM::SerialPort::instance().port();
    if (port.isOpen()) {
        logInfo(QStringLiteral(">> Flushing SerialPort..."));
        port.flush();
    }
}

void PCShDevice::scheduleTcpReopen(int close_ms, int reopen_ms, const QString& close_line,
                                   const QString& reopen_tag, const QString& reopen_line) const
{
    auto* link = &ZData::DM::TcpLink::instance();
    // The address is read before the close and reused for the reopen.
    const QString address = link->address();
    const QString close_tag = tag();
    // Both timers are parented to the link. The reopen timer starts only once the close has run,
    // so reopen_ms counts from the close. Example: close 500 ms and reopen 2000 ms close the link
    // at 0.5 s and open it at 2.5 s.
    QTimer::singleShot(close_ms, link, [=] {
        if (!close_line.isEmpty())
            ZCore::Utility::logLine(close_tag, QtInfoMsg, close_line);
        link->close();
        QTimer::singleShot(reopen_ms, link, [=] {
            ZCore::Utility::logLine(reopen_tag, QtInfoMsg, reopen_line);
            link->open(address);
        });
    });
}

// ---- the update under way ----

void PCShDevice::markUpdateFinished()
{
    _update_button_color = Qt::green;
    UiModule::setButtonColor(_ui->b_sh_do_update, _update_button_color);
    _is_updating = false;
    _update_progress = 0;
    _update_finished = true;
    // Auto-reconnect is switched on again once the update is treated as finished.
    ZData::MConnection::instance().setAutoReconnectEnabled(true);
}

void PCShDevice::slotUpdateStarted()
{
    _update_finished = false;
    Z_ASSERT((_erasing_firmware_msg) != nullptr);
    if (_erasing_firmware_msg)
        _erasing_firmware_msg->hide();
    // Yellow marks an update under way until markUpdateFinished turns the button green or
    // slotLostDevice turns it red.
    _update_button_color = Qt::yellow;
    UiModule::setButtonColor(_ui->b_sh_do_update, _update_button_color);
    _update_progress = 0;
}

void PCShDevice::slotStartedErasingFirmware()
{
    Z_ASSERT((_erasing_firmware_msg) != nullptr);
    if (_erasing_firmware_msg) {
        applyMessageBoxTheme(_erasing_firmware_msg);
        _erasing_firmware_msg->show();
    }
    // From here a lost device goes through the failure-or-success decision in slotLostDevice.
    _is_updating = true;
}

void PCShDevice::slotFinishedErasingFirmware()
{
    if (_erasing_firmware_msg)
        _erasing_firmware_msg->hide();
}

void PCShDevice::slotUpdateProgress(int progress)
{
    Z_ASSERT((_progress_dialog) != nullptr);
    // The dialog opens on the first progress report. Later reports only move its value.
    if (_progress_dialog && _progress_dialog->isHidden()) {
        _progress_dialog->setCancelButton(nullptr);
        _progress_dialog->open();
    }
    _is_updating = true;
    _update_progress = progress;
    if (_progress_dialog)
        _progress_dialog->setValue(progress);
    // Without a dialog, 100 is taken as the end. Example: with a maximum of 100, a report of 99
    // returns here and a report of 100 finishes.
    if (progress < (_progress_dialog ? _progress_dialog->maximum() : 100))
        return;

    markUpdateFinished();
    const QString id = ZData::MDevice::instance().deviceInfo().id;
    // A serial reconnect is scheduled only when TCP is closed and the ID is known. The lambda
    // copies the ID, so the reconnect does not depend on the device info at the time it fires.
    if (!isTcpOpen() && !id.isEmpty()) {
        logInfo(QStringLiteral(">> scheduling serial reconnect after firmware update for device: ") + id);
        QTimer::singleShot(_serial_reconnect_delay_ms, this,
                           [id] { ZData::MConnection::instance().initReconnect(id, true); });
    }
    // The finished box is shown for _finished_box_ms on both serial and TCP.
    UiModule::showTemporarily(_finished_update_msg, _finished_box_ms);
    if (isTcpOpen()) {
        logInfo(QStringLiteral(">> Update finished, scheduling TCP reconnection..."));
        scheduleTcpReopen(_tcp_update_close_delay_ms, _tcp_update_reopen_delay_ms, QString(), BRACKETED_TAG,
                          QStringLiteral(">> Reconnecting to device after update..."));
    }
}

} // namespace Controller::Shared
