/*
 * Shows a translated link-lost text after the serial port or the TCP link reports a loss, and
 * hides it when either link next opens.
 */
#include "ui/components/LinkStateLabel.h"

#include "core/managers/MLocalization.h"
#include "core/managers/dm/SerialPort.h"
#include "core/managers/dm/TcpLink.h"

namespace Ui::Components {

LinkStateLabel::LinkStateLabel(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("l_link_lost"));
    // Hidden until a loss is reported.
    setVisible(false);
    using ZData::DM::SerialPort;
    using ZData::DM::TcpLink;
    SerialPort& port = SerialPort::instance();
    TcpLink& link = TcpLink::instance();
    connect(&port, &SerialPort::signalLost, this, [this] { setLost(true); });
    connect(&link, &TcpLink::signalLost, this, [this] { setLost(true); });
    connect(&port, &SerialPort::signalOpened, this, [this] { setLost(false); });
    connect(&link, &TcpLink::signalOpened, this, [this] { setLost(false); });
    connect(&ZCore::MLocalization::instance(), &ZCore::MLocalization::signalLoadedLang, this,
            &LinkStateLabel::slotRetranslate);
    // The text is set at once; later language loads come through the signal.
    slotRetranslate();
}

void LinkStateLabel::slotRetranslate()
{
    //% "Connection to the instrument lost"
    setText(qtTrId("wb_status_link_lost"));
}

void LinkStateLabel::setLost(bool lost)
{
    _lost = lost;
    // Visibility shows the state on screen; _lost keeps it for isLost.
    setVisible(lost);
}

} // namespace Ui::Components
