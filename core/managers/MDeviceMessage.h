#pragma once

#include "core/common/IInitializable.h"
#include "core/common/TSingleton.h"
#include "core/managers/dm/EStates.h"
#include "core/managers/dm/TDeviceReply.h"
#include "core/managers/dm/TState.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <QVector>

namespace ZData {

// Frame-level exchange with the instrument: frames requests, waits for the reply, reassembles it
// from the bytes the transport hands in, checks header and CRC and matches the command. Every
// failure becomes a synthetic reply asking for a resend, the third in a row one asking for a
// disconnect. signalGotReply announces the result; reply() holds it.
//
// The instrument answers every request it receives, in order, and its replies carry nothing that
// tells which request they answer. A request that failed while its reply may still come (a time-out,
// a frame of another command, a failing header that does not name the awaited command) therefore
// leaves that reply due when it is resent: the exchange takes the first good reply of the command,
// holds it, and announces it once every reply still due has come, or when a whole reply wait passes
// without one: each reply of the command that comes starts the wait again. A reply left over never
// answers a later request. A spoilt frame that names the awaited command was that reply.
class MDeviceMessage : public QObject,
                       public ZCore::TSingleton<MDeviceMessage>,
                       public ZCore::IInitializable {
    Q_OBJECT
    friend class ZCore::TSingleton<MDeviceMessage>;

public:
    static constexpr uint16_t NO_COMMAND = 0xFFFF;
    static constexpr uint16_t RESENDS = 3;

    QString tag() const override;
    bool init() override;

    static constexpr int MAX_DATA_SIZE = 0xFFFF;
    // The largest frame: head, data_len bytes and CRC.
    static constexpr int MAX_FRAME_SIZE =
        ZData::TCommandHeader::FRAME_HEAD_SIZE + MAX_DATA_SIZE + ZData::TCommandHeader::CRC_SIZE;

    // Stamps the header in place and writes the whole frame to out; returns its length (up to
    // MAX_FRAME_SIZE). A header whose data_len differs from the data's size, or data longer than
    // a frame can carry, is refused with a warning: 0, out empty, nothing stamped or remembered.
    // remember makes the header's command the one whose reply is awaited.
    int makePacket(ZData::TCommandHeader& header, const QByteArray& data, QByteArray& out, bool remember);
    // Every chunk of bytes the transport receives, in order.
    void processData(const QByteArray& chunk);
    void changeState(const ZData::DMM::TState& state);
    void setState(ZData::DMM::EStates state);
    // Forgets everything received and returns to FREE.
    void resetReceive();
    // From now on the instrument's undefined-command error naming cmd is the reply to a request of cmd,
    // not a failure: a resend would only be refused alike. Holds until the next resetReceive.
    void takeRefusalAsReply(uint16_t cmd) { _refusal_cmd = cmd; }

    const ZData::TDeviceReply& reply() const { return _reply; }
    const ZData::DMM::TState& currentState() const { return _state; }
    // Failures still allowed before a disconnect is asked for.
    uint16_t resendsLeft() const { return _resends_left; }
    // True while the reply timer runs.
    bool isWaitingForReply() const { return _reply_timer.isActive(); }
    // Replies the instrument may still send for the request in progress, its resends included.
    int repliesDue() const { return _replies_due; }

    // Reads the header from bytes that begin with the start byte; false when fewer than 13 bytes.
    static bool readHeader(const QByteArray& bytes, ZData::TCommandHeader& header);
    // CRC-32 of the header in wire order and the data against the 4 little-endian CRC bytes
    // (taken as 0 when there are not exactly 4).
    static bool checkFrameCrc(const ZData::TCommandHeader& header, const QByteArray& data,
                              const QByteArray& crc_bytes);

signals:
    void signalGotReply();

public slots:
    void slotTimerReply();

private:
    MDeviceMessage();

    void handleFailure(const ZData::DMM::TState& state);
    // A whole frame was taken off the line; counts it against the replies due when it belongs to the
    // awaited command. Returns true when the exchange goes on waiting instead of failing: a reply is
    // already held, and the frame is a left-over of the same request or a stray.
    bool settleFrame(bool of_awaited_command);
    // Announces the held reply and frees the exchange.
    void announceHeld();
    // Waits on for the replies still due. restart: a reply of the awaited command came, and the next one
    // due gets a whole reply wait from now; otherwise the reply timer runs on as it is.
    void keepWaiting(bool restart);
    // True when the bytes left behind a frame or noise are read as part of a wait that is still the one
    // they came in: no reply was announced since, and a reply is awaited.
    bool continuesWait(const QByteArray& rest, quint64 announced_before) const;
    // The reply is the refusal of the awaited command, which its sender takes as the reply.
    bool isTakenRefusal() const;
    void storeState(const ZData::DMM::TState& state) { _state = state; }
    void clearReceived();

    ZData::DMM::TState _state{ZData::DMM::EStates::FREE};
    QByteArray _rx_buffer;
    uint16_t _awaited_cmd = NO_COMMAND;
    uint16_t _refusal_cmd = NO_COMMAND;
    ZData::TDeviceReply _reply;
    QByteArray _crc_bytes;
    QTimer _reply_timer;
    uint16_t _resends_left = 0xFFFF;
    // Replies the instrument may still send for the request in progress: 1 for a fresh request, one
    // more for every resend while an earlier reply of the same request has not come.
    int _replies_due = 0;
    bool _has_held = false;
    ZData::TDeviceReply _held;
    // Set while a synthetic resend is announced: the wait it arms is that of a resent request.
    bool _resend_announced = false;
    // Counts announced replies: a frame's handling tells by it whether the exchange ended.
    quint64 _announcements = 0;
    // The receiving state and its args the current wait was entered with.
    ZData::DMM::TState _wait_state{ZData::DMM::EStates::RECEIVE_REPLY};
    const QVector<ZData::DMM::EStates> _receiving_states{
        ZData::DMM::EStates::RECEIVE_REPLY, ZData::DMM::EStates::RECEIVE_HEADER,
        ZData::DMM::EStates::RECEIVE_BODY, ZData::DMM::EStates::RECEIVE_BUSY};
};

} // namespace ZData
