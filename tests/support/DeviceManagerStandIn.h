#pragma once

#include "core/managers/MDeviceMessage.h"
#include "core/managers/dm/EStates.h"
#include "core/managers/dm/TDeviceReply.h"

#include <QByteArray>
#include <QObject>
#include <QVector>
#include <functional>

// Stands in for the device manager above the message manager: frames each request through
// MDeviceMessage, hands the frame to the writer and records every reply the manager announces.
// Like the device manager, it sends the last request again at once, inside the announcement,
// when the reply is a synthetic resend (unless resend is off).
//
//     DeviceManagerStandIn device(true, [&](const QByteArray& frame) { port.write(frame); });
//     device.request(cmd, 5000);
//     ... device.replies.last() ...
class DeviceManagerStandIn : public QObject {
public:
    using Writer = std::function<void(const QByteArray&)>;

    explicit DeviceManagerStandIn(bool resend = true, Writer writer = {});

    static ZData::MDeviceMessage& msg() { return ZData::MDeviceMessage::instance(); }

    // SEND_BUSY, makePacket remembering the command, the writer, then the wait state with the
    // time-out, as the device manager does for a request with a reply.
    void request(uint16_t cmd, int timeout_ms = 5000, uint16_t arg = 0, const QByteArray& data = {},
                 ZData::DMM::EStates wait = ZData::DMM::EStates::RECEIVE_REPLY);
    // Received bytes, as the transport hands them in.
    void feed(const QByteArray& bytes) { msg().processData(bytes); }

    QVector<ZData::TDeviceReply> replies; // every announced reply, synthetic ones included
    QVector<ZData::TCommandHeader> stamped;
    QVector<QByteArray> written;
    uint16_t full_type = 0xFFFF; // the device's full type word, as last learned
    int resend_timeout_ms = 5000;
    // Called for every reply that is neither a resend nor a disconnect.
    std::function<void()> on_delivered;

private:
    void onReply();

    bool _resend;
    Writer _writer;
    uint16_t _last_cmd = 0;
    uint16_t _last_arg = 0;
    QByteArray _last_data;
};
