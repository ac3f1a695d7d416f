/*
 * Plays the device manager's part over the message manager: each request is framed, logged into
 * stamped and written, then handed to the writer, and each announced reply is logged and routed to
 * a resend or to on_delivered.
 */
#include "DeviceManagerStandIn.h"

#include "core/managers/dm/EDeviceCommands.h"

using ZData::cmdCode;
using ZData::EDeviceCommands;
using ZData::MDeviceMessage;
using ZData::TCommandHeader;
using ZData::DMM::EStates;
using ZData::DMM::TState;

DeviceManagerStandIn::DeviceManagerStandIn(bool resend, Writer writer)
    : _resend(resend), _writer(std::move(writer))
{
    connect(&msg(), &MDeviceMessage::signalGotReply, this, &DeviceManagerStandIn::onReply);
}

void DeviceManagerStandIn::request(uint16_t cmd, int timeout_ms, uint16_t arg, const QByteArray& data,
                                   EStates wait)
{
    // The last command, argument and data are kept only so that a resend reply can repeat them.
    _last_cmd = cmd;
    _last_arg = arg;
    _last_data = data;
    msg().setState(EStates::SEND_BUSY);
    TCommandHeader header(cmd, full_type, arg, uint16_t(data.size()));
    QByteArray frame;
    msg().makePacket(header, data, frame, true);
    stamped.append(header);
    written.append(frame);
    if (_writer)
        _writer(frame);
    msg().changeState(TState(wait, {timeout_ms}));
}

void DeviceManagerStandIn::onReply()
{
    replies.append(msg().reply());
    const uint16_t cmd = msg().reply().header.cmd;
    // A resend repeats the last request with resend_timeout_ms and the default RECEIVE_REPLY wait,
    // whatever wait the first request used; resend and disconnect replies never reach
    // on_delivered.
    if (cmd == cmdCode(EDeviceCommands::O_RESEND_PACKET_FROM_DEVICE)) {
        if (_resend)
            request(_last_cmd, resend_timeout_ms, _last_arg, _last_data);
    } else if (cmd != cmdCode(EDeviceCommands::DISCONNECT) && on_delivered) {
        on_delivered();
    }
}
