/*
 * Shows what the measurement machinery is doing as a translated state word beside a progress bar
 * that fills during each sweep. Calibration, transfer, scan and link signals each land in a slot
 * that moves `_state` through `enterState`. `enterState` also clears the user-pause flag and
 * rewrites the label, so the label always follows the current state and the loaded language.
 * `initUi` must run before the first `updateStateText`, because the label only exists after it.
 */
#include "ui/components/AProcessIndicator.h"

#include "core/common/modules/UI.h"
#include "core/managers/MConnection.h"
#include "core/managers/dm/SerialPort.h"
#include "core/managers/dm/TcpLink.h"
#include "ui/components/ModeAssert.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QSpacerItem>

namespace Ui::Components {

namespace {

namespace UIM = ZCore::UtilityModules::UI;

// Maps a state to its translation id; any value outside the enum, such as the initial -1, gives
// null and so an empty label.
const char* stateKey(qint16 state)
{
    switch (state) {
    case AProcessIndicator::IDLE:
        return "wb_pscan_process_indicator_idle";
    case AProcessIndicator::SCAN:
        return "wb_pscan_process_indicator_scan";
    case AProcessIndicator::CALIB:
        return "wb_pscan_process_indicator_calib";
    case AProcessIndicator::REQUEST_CALIB:
        return "wb_pscan_process_indicator_request_calib";
    case AProcessIndicator::SEND_CALIB:
        return "wb_pscan_process_indicator_send_calib";
    case AProcessIndicator::GENERATOR:
        return "wb_pscan_process_indicator_generator";
    default:
        return nullptr;
    }
}

} // namespace

AProcessIndicator::AProcessIndicator(ZData::Abstract::ASCalibration* calib, ZData::Abstract::ASDataScan* ds,
                                     QWidget* parent)
    : QWidget(parent), _calib(calib), _ds(ds)
{
    // The fonts are set before `initUi`, because it applies them and takes the bar's height from
    // the bar font.
    _label_font = font();
    _label_font.setPointSize(14);
    _bar_font = font();
    _bar_font.setPointSize(13);
    initUi();
    // Set only after `initUi`, so that `updateStateText` finds the label it writes to.
    _state = IDLE;
    updateStateText();
    // Clears the value 70 that `initUi` put in, so the bar starts out showing no progress.
    _progress_bar->reset();
}

void AProcessIndicator::initUi()
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 5, 0);
    layout->setSpacing(10);

    _progress_bar = new QProgressBar(this);
    _progress_bar->setFont(_bar_font);
    _progress_bar->setMinimum(0);
    _progress_bar->setMaximum(100);
    _progress_bar->setValue(70);
    _progress_bar->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    _progress_bar->setTextVisible(false);
    _progress_bar->setFixedWidth(150);
    // The bar is exactly one line of the 13-point bar font high.
    _progress_bar->setFixedHeight(QFontMetrics(_bar_font).height());
    _progress_bar->setStyleSheet(
        QStringLiteral("QProgressBar {color: #ffffff; background-color: #ffffff; border-radius: 2px;} "
                       "QProgressBar::chunk {background-color: #00a600; border-radius: 2px;}"));
    layout->addWidget(_progress_bar);

    _state_label = new QLabel(QString(), this);
    _state_label->setFont(_label_font);
    _state_label->setContentsMargins(0, 0, 0, 2);
    UIM::prependTextColor(_state_label, QColor(255, 255, 255));
    layout->addWidget(_state_label);

    // The expanding spacer keeps the bar and the label at the left of the fixed 415-pixel width.
    layout->addItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Minimum));
    setFixedWidth(415);
}

void AProcessIndicator::updateStateText()
{
    const char* key = stateKey(_state);
    // Looked up again on each call, so a language load only needs to call this again.
    _state_label->setText(key ? qtTrId(key) : QString());
}

void AProcessIndicator::enterState(EProcessIndicatorState state)
{
    _state = state;
    // Every state change clears the user's pause; `slotUserScanPause` sets the flag again after
    // calling this.
    _paused_by_user = false;
    updateStateText();
}

void AProcessIndicator::slotLangLoaded()
{
    updateStateText();
}

void AProcessIndicator::slotStartedCalibration()
{
    // Reading a calibration from the instrument announces a calibration start as well.
    if (_state == REQUEST_CALIB || _state == SEND_CALIB)
        return;
    enterState(CALIB);
    _progress_bar->reset();
}

void AProcessIndicator::slotFinishedCalibration()
{
    // A finished calibration returns to scanning and starts the bar over.
    enterState(SCAN);
    _progress_bar->reset();
}

void AProcessIndicator::slotInitRequestCalibData()
{
    enterState(REQUEST_CALIB);
    _progress_bar->reset();
}

void AProcessIndicator::slotInitSendCalibData()
{
    enterState(SEND_CALIB);
    _progress_bar->reset();
}

// Unlike the start of a send, the end leaves the bar as the send left it.
void AProcessIndicator::slotFinishedSendCalibData()
{
    enterState(SCAN);
}

void AProcessIndicator::checkServices(const QString& mode) const
{
    assertModeMember(_calib, mode, "calib");
    assertModeMember(_ds, mode, "ds");
}

void AProcessIndicator::slotUserScanPause(bool is_paused)
{
    // The order matters: `enterState` clears `_paused_by_user`, so the flag must be set after it,
    // or a user pause would never be remembered.
    enterState(is_paused ? IDLE : SCAN);
    _paused_by_user = is_paused;
}

// The service's own pauses (a rewind, CW mode, the end of a standard's pass) leave the word as it is; a
// sweep the user paused shows running again whoever resumes it. IDLE after the link's end stays.
void AProcessIndicator::slotScanPause(bool is_paused)
{
    // Example: the user pauses, so the state is IDLE and the flag is true. If the service then
    // resumes, the state becomes SCAN. A service pause with `is_paused` true does nothing here. A
    // link end clears the flag through `enterState`, so a later resume does not show SCAN.
    if (!is_paused && _paused_by_user)
        enterState(SCAN);
}

void AProcessIndicator::slotReportScanProgress(ushort job_percent)
{
    // Clamped to the bar's maximum: a report of 130 shows 100.
    _progress_bar->setValue(int(qMin(ushort(_progress_bar->maximum()), job_percent)));
}

void AProcessIndicator::slotChangedUseCWMode(bool cw_mode_enabled)
{
    enterState(cw_mode_enabled ? GENERATOR : SCAN);
    // Generator mode is the only state shown in red; leaving it restores white.
    UIM::setTextColor(_state_label, cw_mode_enabled ? QColor(255, 0, 0) : QColor(255, 255, 255));
}

// The bar keeps its last value and the label its colour: only the CW-mode slot changes the colour.
void AProcessIndicator::slotSerialPortDisconnected()
{
    enterState(IDLE);
}

void AProcessIndicator::connectLinkClosed()
{
    using ZData::DM::SerialPort;
    using ZData::DM::TcpLink;
    // Serial close, TCP close, TCP loss and reconnecting all end in the same slot.
    connect(&SerialPort::instance(), &SerialPort::signalClosed, this,
            &AProcessIndicator::slotSerialPortDisconnected);
    connect(&TcpLink::instance(), &TcpLink::signalClosed, this,
            &AProcessIndicator::slotSerialPortDisconnected);
    connect(&TcpLink::instance(), &TcpLink::signalLost, this, &AProcessIndicator::slotSerialPortDisconnected);
    connect(&ZData::MConnection::instance(), &ZData::MConnection::signalReconnecting, this,
            &AProcessIndicator::slotSerialPortDisconnected);
}

} // namespace Ui::Components
