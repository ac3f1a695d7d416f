// Frame reassembly: the reply bytes arrive in chunks of a size the input picks. Oracle: a reply that is
// delivered as the awaited command is a frame that stands in the input, header, data and CRC.
#include "FuzzEnvironment.h"

#include "core/managers/MDeviceMessage.h"
#include "core/managers/dm/EDeviceCommands.h"

#include <QObject>

using ZData::MDeviceMessage;
using ZData::TCommandHeader;
using ZData::DMM::EStates;
using ZData::DMM::TState;

namespace {

const uint16_t AWAITED = ZData::cmdCode(ZData::EDeviceCommands::D_GET_DEVICE_ID);

// Whether the input holds the reply as a whole frame: start byte, the same header, its data and a good CRC.
bool standsInInput(const QByteArray& input, const ZData::TDeviceReply& reply)
{
    for (int p = input.indexOf(char(0xAA)); p >= 0; p = input.indexOf(char(0xAA), p + 1)) {
        TCommandHeader header;
        if (!MDeviceMessage::readHeader(input.mid(p), header) || !(header == reply.header))
            continue;
        const int data_pos = p + TCommandHeader::FRAME_HEAD_SIZE;
        if (input.mid(data_pos, header.data_len) != reply.data)
            continue;
        if (MDeviceMessage::checkFrameCrc(header, reply.data,
                                          input.mid(data_pos + header.data_len, TCommandHeader::CRC_SIZE)))
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzEnvironment::ensure();
    if (size < 1)
        return 0;
    MDeviceMessage& msg = MDeviceMessage::instance();
    const QByteArray input = FuzzEnvironment::bytes(data + 1, size - 1);
    const int chunk = 1 + data[0];
    QVector<ZData::TDeviceReply> replies;
    const QMetaObject::Connection connection =
        QObject::connect(&msg, &MDeviceMessage::signalGotReply, [&] { replies.append(msg.reply()); });

    msg.resetReceive();
    msg.setState(EStates::SEND_BUSY);
    TCommandHeader header(AWAITED, 0, 0, 0);
    QByteArray frame;
    msg.makePacket(header, {}, frame, true);
    msg.changeState(TState(EStates::RECEIVE_REPLY, {5000}));
    for (int at = 0; at < input.size(); at += chunk)
        msg.processData(input.mid(at, chunk));

    QObject::disconnect(connection);
    for (const ZData::TDeviceReply& reply : replies) {
        if (reply.header.cmd == AWAITED && !standsInInput(input, reply))
            FuzzEnvironment::fail("a delivered reply is not a frame of the input");
    }
    msg.resetReceive();
    return 0;
}
